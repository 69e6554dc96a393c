// The robot on foot in the gameplay scene: its walking body, attacks, follow camera and effects,
// the health and money pickups and the armed vehicles of every level, the fliers' components on
// the forms, and the templates they spawn.
#pragma once

#include <vector>

#include "content/models/Materials.h"
#include "content/scenes/GameplayLevels.h"
#include "content/ui/Hud.h"
#include "engine/core/GameObject.h"

namespace content {

// Names of the robot's spawned objects.
inline constexpr const char* kRobotBullet = "RobotBullet";  // the burst's shots
inline constexpr const char* kTankShell = "TankShell";      // armed vehicles' shots at the player
inline constexpr const char* kBulletSpark = "BulletSpark";  // where a shot hits
inline constexpr const char* kPunchHit = "PunchHit";        // attack 1's hit effect
inline constexpr const char* kKickHit = "KickHit";          // attack 2's hit effect

void RegisterRobotTemplates();

// Turns the robot form into a walker with its attacks and effects. Its riding camera gives way to
// a free-look follow rig, returned as the robot's camera object.
engine::Ref<engine::GameObject> OutfitRobot(engine::GameObject& robot, engine::GameObject& ridingCamera,
                                           const Hud& hud, const Palette& palette);
// The fliers and scrape sparks on the car and the bike; their cameras start hidden like them.
// The overlay over the 3D view that marks the robot's lock-on target and the hit enemies' health,
// with the feedback of a hit; built last, so the shake comes after every camera has moved.
void BuildCombatOverlay(engine::GameObject& robot);
void OutfitVehicles(engine::GameObject& car, engine::GameObject& bike, engine::GameObject* carCamera,
                    engine::GameObject* bikeCamera);
// A level's health and money pickups and its armed, patrolling tank.
void AddLevelPickupsAndArmour(engine::GameObject& group, int level, const LevelPlan& plan, const Palette& palette);
// Armed things of every level: a gunship over the plaza and a jet circling the district.
void AddSharedArmour(engine::GameObject& enemies, const Palette& palette);
// Level 1's cut scene hides the enemies' map markers and, when it ends, shows the controls hint.
void DressCutscene(engine::GameObject& cutscene, engine::GameObject& enemies, std::vector<engine::GameObject*> levels,
                   const Hud& hud);

}  // namespace content

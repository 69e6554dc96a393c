// The gameplay scene's enemies: droids (rollers, hovers, turrets) and robot soldiers, assembled
// with their brains, eyes, motors, guns, health and wrecks, and each level's group of them, of
// the kinds its briefing names.
#pragma once

#include <string>

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/GameplayLevels.h"
#include "engine/core/GameObject.h"
#include "game/level/DamageManager.h"

namespace content {

// A droid named `name` under `group`. Asleep droids wake when they see the player (or when a
// wake zone calls their brain's PlayerSpotted); the others stand guard, ready from the start.
DamageManager& BuildEnemyDroid(const std::string& name, engine::Transform& group, const Palette& palette,
                               DroidKind kind, engine::Vector3 position, float yaw, float scale = 1,
                               int32_t hp = 0, bool asleep = false);

// A robot soldier patrolling `waypoints` (may be empty).
DamageManager& BuildEnemySoldier(const std::string& name, engine::Transform& group, const Palette& palette,
                                 engine::Vector3 position, float yaw,
                                 const std::vector<engine::Ref<engine::GameObject>>& waypoints);

// Fills level `level`'s group with plan.droids enemies ahead of its start; their patrol markers
// and squad slots go under `patrols`.
void BuildLevelEnemies(int level, const LevelPlan& plan, const Palette& palette, engine::Transform& group,
                       engine::Transform& patrols);

// A trigger volume of `radius` at `centre` that wakes every droid under `group` when the player
// enters it.
engine::GameObject& BuildWakeZone(const std::string& name, engine::Transform& group, engine::Vector3 centre,
                                  float radius);

}  // namespace content

// The enemies' bodies, shared by the live enemy and its wreck so that every part of a wreck has a
// namesake in the droid it replaces. Each is the exported model (content/assets/droid_*.glb,
// soldier.glb) drawn as rigid parts, so every enemy of a kind shares one batch per moving part;
// where its file cannot be read, a plain stand-in with the same named parts. Built as a "Model"
// child facing +z with its lowest point at the object's origin. Parts that code drives are returned.
#pragma once

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace content {

struct EnemyParts {
  engine::GameObject* model = nullptr;
  engine::Transform* rightWheel = nullptr;  // rollers
  engine::Transform* leftWheel = nullptr;
  engine::Transform* head = nullptr;    // turrets: the part that turns; rollers: the gun mount
  engine::Transform* muzzle = nullptr;  // where shots leave
  engine::Transform* eye = nullptr;
};

// A droid of the kind. Rollers roll on two wheels on one axle; hovers bob; turrets turn their gun.
// The model carries its own animator: the kind's motion, and the shot's recoil each time the
// droid's gun fires. `sweep`: a turret with no one to aim it sweeps the street instead.
EnemyParts BuildEnemyDroidBody(engine::Transform& parent, const Palette& palette, DroidKind kind,
                               bool sweep = false);

// The robot soldier, 2 m tall, with a rifle whose muzzle the launcher fires from.
EnemyParts BuildSoldierBody(engine::Transform& parent, const Palette& palette);

// The soldier's state machine, for an animator on the soldier's object: "Idle", "Walk", "Run",
// "Shoot" (aiming) and "Dead", the states its controller plays, with a shot's kick on a layer of
// its own over the upper body (the "Fire" trigger, set as its rifle fires).
engine::AnimatorControllerPtr SoldierMachine();

}  // namespace content

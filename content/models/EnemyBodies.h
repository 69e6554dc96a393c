// The enemies' bodies, shared by the live enemy and its wreck so that every part of a wreck has a
// namesake in the droid it replaces. Each is built as a "Model" child facing +z with its lowest
// point at the object's origin. Parts that code drives are returned.
#pragma once

#include "content/models/Materials.h"
#include "content/models/Models.h"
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
EnemyParts BuildEnemyDroidBody(engine::Transform& parent, const Palette& palette, DroidKind kind);

// The robot soldier, 2 m tall, with a rifle whose muzzle the launcher fires from.
EnemyParts BuildSoldierBody(engine::Transform& parent, const Palette& palette);

}  // namespace content

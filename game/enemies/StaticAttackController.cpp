/*
 * Turns a head towards the player and fires without moving the body. Enabling it switches the
 * brain on; Update then aims and shoots only once the parts are assembled, the level is not held
 * and the brain is ready.
 */
#include "game/enemies/StaticAttackController.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/enemies/LevelHold.h"

namespace m = engine::math;

IRON_CLASS(StaticAttackController) {
  c.Field("lockVerticalRotation", &StaticAttackController::lockVerticalRotation);
  c.Field("rotationSpeed", &StaticAttackController::rotationSpeed);
  c.Field("rotationAngle", &StaticAttackController::rotationAngle);
  c.Field("head", &StaticAttackController::head);
}

void StaticAttackController::OnEnable() {
  if (packages::droidai::DroidBrain* brain = ai()) brain->SwitchOn();
}

void StaticAttackController::Update() {
  if (!Assembled(false)) return;
  if (LevelHeld()) return;
  packages::droidai::DroidBrain& brain = *ai();
  if (!brain.IsReady()) return;
  engine::Transform* part = head.Get();
  if (!part) {
    Missing("head");
    return;
  }
  packages::droidai::Sight& sight = *brain.sight();
  engine::Vector3 to = sight.DirectionToPlayer();
  if (lockVerticalRotation) to.y = 0;
  // At rotationSpeed 5 and a 0.02 s frame the blend goes a tenth of the way.
  const engine::Vector3 look = m::Lerp(part->forward(), to, engine::Time::deltaTime() * rotationSpeed);
  // The arc is centred on this object's own rotation, so a rotationAngle of 90 allows just under
  // 45 degrees to either side.
  const engine::Quaternion q = m::LookRotation(look, {0, 1, 0});
  // Outside its arc the head waits at the edge until the player comes back into it.
  if (m::Angle(q, transform().rotation()) < rotationAngle * 0.5f) part->SetRotation(q);
  packages::droidai::DroidWeapon& gun = *brain.weapon();
  if (gun.IsInRange(sight.playerCollider())) gun.Fire();
}

/*
 * Sets the motor's direction from the player's position and then, as a separate decision, fires
 * when the weapon reports the player in range.
 */
#include "game/enemies/HoverAttackMoveController.h"

#include "engine/core/GameObject.h"

namespace m = engine::math;

namespace {
constexpr float kShortOfPlayer = 0.5f;
constexpr float kBrake = 0.1f;
}  // namespace

IRON_CLASS(HoverAttackMoveController) {
  c.Field("targetDistanceMin", &HoverAttackMoveController::targetDistanceMin);
}

void HoverAttackMoveController::Update() {
  // The unchecked dereferences below rely on this test.
  if (!ReadyToMove()) return;
  packages::droidai::DroidBrain& brain = *ai();
  packages::droidai::Sight& sight = *brain.sight();
  packages::droidai::MovementMotor& mover = *brain.motor();
  const engine::Vector3 to = sight.NearestDirection(kShortOfPlayer);
  // Braking shrinks the previous direction instead of zeroing it: a length of 1 becomes 0.1, then
  // 0.01 a frame later.
  if (m::Magnitude(to) < targetDistanceMin)
    mover.movementDirection *= kBrake;
  else
    mover.movementDirection = m::Normalized(to);
  packages::droidai::DroidWeapon& gun = *brain.weapon();
  if (gun.IsInRange(sight.playerCollider())) gun.Fire();
}

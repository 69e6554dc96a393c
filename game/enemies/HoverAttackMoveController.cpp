#include "game/enemies/HoverAttackMoveController.h"

#include "engine/core/GameObject.h"
#include "game/enemies/LevelHold.h"

namespace m = engine::math;

namespace {
constexpr float kShortOfPlayer = 0.5f;
constexpr float kBrake = 0.1f;
}  // namespace

IRON_CLASS(HoverAttackMoveController) {
  c.Field("targetDistanceMin", &HoverAttackMoveController::targetDistanceMin);
}

void HoverAttackMoveController::Update() {
  if (!Assembled()) return;
  if (LevelHeld()) {
    motor()->movementDirection = engine::Vector3(0);
    return;
  }
  packages::droidai::DroidBrain& brain = *ai();
  if (!brain.IsSwitchedOn()) brain.SwitchOn();
  if (!brain.IsReady()) return;
  packages::droidai::Sight& sight = *brain.sight();
  packages::droidai::MovementMotor& mover = *brain.motor();
  const engine::Vector3 to = sight.NearestDirection(kShortOfPlayer);
  if (m::Magnitude(to) < targetDistanceMin)
    mover.movementDirection *= kBrake;
  else
    mover.movementDirection = m::Normalized(to);
  packages::droidai::DroidWeapon& gun = *brain.weapon();
  if (gun.IsInRange(sight.playerCollider())) gun.Fire();
}

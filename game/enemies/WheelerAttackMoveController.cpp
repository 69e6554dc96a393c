/*
 * Turns the sight's direction to the player into movement and facing for the motor, once per
 * frame. The order of the branches sets the priorities: close range first, then the chase, then
 * the wait after sight is lost, which ends in TrackLost. inRange and lostTime carry over between
 * frames.
 */
#include "game/enemies/WheelerAttackMoveController.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace m = engine::math;

namespace {
constexpr float kHeadOnDegrees = 160;
constexpr float kBackOffShare = 0.6f;
constexpr float kGiveUpSeconds = 3;
}  // namespace

IRON_CLASS(WheelerAttackMoveController) {
  c.Field("targetDistanceMin", &WheelerAttackMoveController::targetDistanceMin);
  c.Field("targetDistanceMax", &WheelerAttackMoveController::targetDistanceMax);
  c.Field("inRange", &WheelerAttackMoveController::inRange);
  c.Field("lostTime", &WheelerAttackMoveController::lostTime);
}

void WheelerAttackMoveController::Update() {
  if (!ReadyToMove()) return;
  packages::droidai::DroidBrain& brain = *ai();
  packages::droidai::Sight& sight = *brain.sight();
  packages::droidai::MovementMotor& mover = *brain.motor();
  packages::droidai::DroidWeapon& gun = *brain.weapon();

  engine::Vector3 flat = sight.DirectionToPlayer();
  flat.y = 0;
  const float d = m::Magnitude(flat);
  // With the player straight above or below, d is near zero and the division would give no usable
  // direction.
  const engine::Vector3 h = d > m::kEpsilon ? flat / d : engine::Vector3(0);
  const engine::Rigidbody* body = sight.playerRigidbody();
  const engine::Vector3 v = body ? body->velocity() : engine::Vector3(0);

  // With the default distances, a droid that closed to 1.9 still holds at 2.5 and chases again
  // beyond 3.
  if (inRange && d > targetDistanceMax) inRange = false;
  if (inRange || d < targetDistanceMin) {
    inRange = true;
    // The player is coming straight at us: back off along its course.
    mover.movementDirection = m::Angle(h, v) > kHeadOnDegrees ? m::Normalized(v) * kBackOffShare : engine::Vector3(0);
    const engine::Collider* target = sight.playerCollider();
    gun.Seek(target);
    if (gun.IsInRange(target)) gun.Fire();
  } else if (sight.IsPlayerVisible()) {
    mover.movementDirection = h;
    lostTime = -1;
  } else {
    const float now = engine::Time::time();
    // A negative lostTime means no wait is running. This branch leaves movementDirection as it was
    // last set.
    if (lostTime < 0) lostTime = now;
    if (now - lostTime > kGiveUpSeconds) {
      lostTime = -1;
      // Set here because the return below skips the shared assignment at the end.
      mover.facingDirection = h;
      brain.TrackLost();
      return;
    }
  }
  mover.facingDirection = h;
}

/*
 * Drives a droid's rigid body in the physics step. While the brain is ready, the gap between
 * wanted and current velocity becomes an acceleration and the heading error becomes an angular
 * velocity. Both motors share the base class's cached look-ups and turning. The direction fields
 * are read afresh each step, so the last values written keep acting until replaced.
 */
#include "packages/droidai/MovementMotor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "packages/droidai/DroidBrain.h"

namespace packages::droidai {

namespace m = engine::math;

IRON_CLASS(MovementMotor) {
  c.Field("movementDirection", &MovementMotor::movementDirection);
  c.Field("facingDirection", &MovementMotor::facingDirection);
}
IRON_CLASS(FreeMovementMotor) {
  c.Field("walkingSpeed", &FreeMovementMotor::walkingSpeed);
  c.Field("walkingSnappyness", &FreeMovementMotor::walkingSnappyness);
  c.Field("turningSmoothing", &FreeMovementMotor::turningSmoothing);
}
IRON_CLASS(HoverMotor) {
  c.Field("flyingSpeed", &HoverMotor::flyingSpeed);
  c.Field("flyingSnappyness", &HoverMotor::flyingSnappyness);
  c.Field("turningSmoothing", &HoverMotor::turningSmoothing);
}

// Cached after the first success; while the reference is empty, each call searches again.
DroidBrain* MovementMotor::brain() {
  if (!brain_) brain_ = gameObject().GetComponentInChildren<DroidBrain>(true);
  return brain_.Get();
}
engine::Animator* MovementMotor::animator() {
  if (!anim_) anim_ = GetComponent<engine::Animator>();
  return anim_.Get();
}
engine::Rigidbody* MovementMotor::body() {
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  return body_.Get();
}
bool MovementMotor::BrainReady() {
  DroidBrain* b = brain();
  return b && b->IsReady();
}

void MovementMotor::TurnTowards(float smoothing) {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  engine::Vector3 face = facingDirection;
  if (m::Magnitude(face) < m::kEpsilon) face = movementDirection;
  // Flattening comes after the fallback, so a purely vertical facingDirection stops the turn
  // instead of yielding to movementDirection.
  face.y = 0;
  if (m::Magnitude(face) < m::kEpsilon) {
    rb->SetAngularVelocity({0, 0, 0});
    return;
  }
  const float angle = m::SignedAngle(transform().forward(), face, {0, 1, 0});
  // With smoothing 0.3, a heading error of 90 gives a rate of 27, and an error of 10 gives 3, so
  // the turn slows as it closes.
  rb->SetAngularVelocity({0, angle * smoothing, 0});
}

void FreeMovementMotor::FixedUpdate() {
  if (!BrainReady()) return;
  engine::Rigidbody* rb = body();
  if (!rb) return;
  engine::Vector3 change = movementDirection * walkingSpeed - rb->velocity();
  // Gravity owns the vertical speed; without this the pull would brake a fall.
  if (rb->useGravity) change.y = 0;
  rb->AddForce(change * walkingSnappyness, engine::ForceMode::Acceleration);
  TurnTowards(turningSmoothing);
}

void HoverMotor::FixedUpdate() {
  if (!BrainReady()) return;
  engine::Rigidbody* rb = body();
  if (!rb) return;
  const engine::Vector3 change = movementDirection * flyingSpeed - rb->velocity();
  rb->AddForce(change * flyingSnappyness, engine::ForceMode::Acceleration);
  TurnTowards(turningSmoothing);
}

}  // namespace packages::droidai

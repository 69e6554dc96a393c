/*
 * Steers the body by an acceleration proportional to the velocity it still lacks.
 */
#include "game/enemies/DemoMotor.h"

#include "engine/core/GameObject.h"

IRON_CLASS(DemoMotor) {
  c.Field("walkingSpeed", &DemoMotor::walkingSpeed);
  c.Field("walkingSnappyness", &DemoMotor::walkingSnappyness);
}

void DemoMotor::FixedUpdate() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  engine::Vector3 change = movementDirection * walkingSpeed - rb->velocity();
  // With gravity on, the vertical speed is left alone so that the body can fall.
  if (rb->useGravity) change.y = 0;
  rb->AddForce(change * walkingSnappyness, engine::ForceMode::Acceleration);
}

/*
 * Derives the wheels' spin from how far the body really moved and turned since the previous
 * update, not from the commanded movement. Start records the first pose; Update measures against
 * it and then stores the new one.
 */
#include "game/enemies/WheelerMovementMotor.h"

#include "engine/core/GameObject.h"

namespace m = engine::math;

IRON_CLASS(WheelerMovementMotor) {
  c.Field("horizontalAxisScale", &WheelerMovementMotor::horizontalAxisScale);
  c.Field("verticalAxisScale", &WheelerMovementMotor::verticalAxisScale);
  c.Field("rightWheel", &WheelerMovementMotor::rightWheel);
  c.Field("leftWheel", &WheelerMovementMotor::leftWheel);
  c.Field("wheelMoveSpeed", &WheelerMovementMotor::wheelMoveSpeed);
  c.Field("wheelTurnSpeed", &WheelerMovementMotor::wheelTurnSpeed);
}

WheelerMovementMotor::WheelerMovementMotor() {
  walkingSpeed = 5;
  walkingSnappyness = 50;
  turningSmoothing = 0.3f;
}

void WheelerMovementMotor::Start() {
  oldPosition = transform().position();
  oldAngle = transform().eulerAngles().y;
}

void WheelerMovementMotor::Update() {
  if (!BrainReady()) return;
  const engine::Vector3 forward = transform().forward();
  // Only travel along the forward axis counts, so sliding sideways does not roll the wheels.
  const engine::Vector3 p = glm::dot(transform().position() - oldPosition, forward) * forward;
  // p lies along forward, so the angle only tells the sign: 0.2 backwards at a wheelMoveSpeed of
  // 100 rolls the wheels by -20 degrees.
  const float s = m::Angle(p, forward) > 90 ? -1.0f : 1.0f;
  const float yaw = transform().eulerAngles().y;
  const float t = yaw - oldAngle;
  const float roll = s * m::Magnitude(p) * wheelMoveSpeed;
  // Yaw turns the wheels in opposite senses: with roll 10, t 3 and wheelTurnSpeed 2, the right
  // wheel turns 4 degrees and the left 16.
  if (engine::Transform* w = rightWheel.Get()) w->Rotate({1, 0, 0}, roll - t * wheelTurnSpeed, engine::Space::Self);
  if (engine::Transform* w = leftWheel.Get()) w->Rotate({1, 0, 0}, roll + t * wheelTurnSpeed, engine::Space::Self);
  oldAngle = yaw;
  oldPosition = transform().position();
  if (engine::Animator* a = animator()) {
    const engine::Rigidbody* rb = body();
    a->SetFloat("horizontal", rb ? rb->angularVelocity().y * horizontalAxisScale : 0);
    a->SetFloat("vertical", rb ? rb->speed() * verticalAxisScale : 0);
  }
}

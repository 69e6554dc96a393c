// The wheeled droid's motor: the walking motor's physics, plus wheels that roll with the body's
// travel and turn, and the animation values "horizontal" (yaw rate) and "vertical" (speed).
//   horizontalAxisScale  yaw rate to "horizontal"
//   verticalAxisScale    speed to "vertical"
//   rightWheel, leftWheel  the wheel parts
//   wheelMoveSpeed       wheel degrees per metre of forward travel
//   wheelTurnSpeed       wheel degrees per degree of body yaw
#pragma once

#include "engine/core/Transform.h"
#include "packages/droidai/MovementMotor.h"

class WheelerMovementMotor : public packages::droidai::FreeMovementMotor {
  IRON_COMPONENT(WheelerMovementMotor, packages::droidai::FreeMovementMotor)

 public:
  float horizontalAxisScale = 0.15f;
  float verticalAxisScale = 0.33f;
  engine::Ref<engine::Transform> rightWheel;
  engine::Ref<engine::Transform> leftWheel;
  float wheelMoveSpeed = 1;
  float wheelTurnSpeed = 1;

  WheelerMovementMotor();
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 oldPosition{0, 0, 0};
  float oldAngle = 0;
};

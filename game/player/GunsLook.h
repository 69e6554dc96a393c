// Turns a gun mount towards the camera's heading while the camera looks within 73 degrees of
// where the body faces, and back to its rest orientation otherwise; each turn starts slowly and
// speeds up until the mount arrives.
//   cam         the camera (its rotation is the aim)
//   robot       the body whose rotation is compared with the camera's
//   defaultRot  the mount's rest orientation
//   speed       the blend factor of the turn, growing by 0.001 a frame; 0 at rest
//   angle       the last angle between the body and the camera, degrees
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class GunsLook : public engine::Component {
  IRON_COMPONENT(GunsLook, engine::Component)

 public:
  static constexpr float kAimLimit = 73;
  static constexpr float kSpeedStep = 0.001f;
  static constexpr float kAngleNoise = 0.005f;

  engine::Ref<engine::Transform> cam;
  engine::Ref<engine::Transform> robot;
  engine::Ref<engine::Transform> defaultRot;
  float speed = 0;
  float angle = 0;

  void Update() override;

 private:
  bool warned_ = false;
};

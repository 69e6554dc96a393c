// Draws a body that moves in physics steps smoothly at any frame rate: the visual child is posed,
// every frame, between the body's last two physics poses by how far the clock has run into the
// next step. The body itself (and everything that reads it) stays exactly where physics put it.
//   visual     the child that is drawn (a model without colliders)
//   snapDistance  jumps longer than this (a teleport) are not smoothed
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::charcontroller {

class PoseInterpolator : public engine::Component {
  IRON_COMPONENT(PoseInterpolator, engine::Component)

 public:
  engine::Ref<engine::Transform> visual;
  float snapDistance = 3;

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Reset();
  engine::Vector3 restLocalPosition_{0};
  engine::Quaternion restLocalRotation_{1, 0, 0, 0};
  engine::Vector3 previous_{0}, current_{0};
  engine::Quaternion previousRotation_{1, 0, 0, 0}, currentRotation_{1, 0, 0, 0};
  double simulated_ = 0;  // the clock time the physics steps have reached
  bool started_ = false;
};

}  // namespace packages::charcontroller

// Draws a body that moves in physics steps smoothly at any frame rate: the visual child is posed,
// every frame, between the body's last two physics poses by how far the clock has run into the
// next step. The body itself (and everything that reads it) stays exactly where physics put it.
// The walking robot and the vehicles share it.
//   visual        the child that is drawn (a model without colliders)
//   snapDistance  jumps longer than this (a teleport) are not smoothed
//   drawnLag      read only: metres the drawn pose trails the body this frame (0 when the frame
//                 ends on a step; up to speed x step between them)
//
// The visual keeps what other code gives it: a local pose written by someone else since the last
// frame (a bike's lean, an animation) becomes the pose that is smoothed from then on.
// A camera that follows the body asks DrawnPosition/DrawnRotation rather than the transform, so
// that it moves with what is drawn whichever of the two runs first in the frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::motion {

class PoseInterpolator : public engine::Component {
  IRON_COMPONENT(PoseInterpolator, engine::Component)

 public:
  engine::Ref<engine::Transform> visual;
  float snapDistance = 3;
  float drawnLag = 0;

  // Where the body is drawn this frame (its transform when nothing is smoothed).
  engine::Vector3 DrawnPosition() const;
  engine::Quaternion DrawnRotation() const;

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Reset();
  float Alpha() const;
  bool Snapped() const;
  engine::Vector3 restLocalPosition_{0};
  engine::Quaternion restLocalRotation_{1, 0, 0, 0};
  engine::Vector3 writtenPosition_{0};  // what this component last gave the visual
  engine::Quaternion writtenRotation_{1, 0, 0, 0};
  bool written_ = false;
  engine::Vector3 previous_{0}, current_{0};
  engine::Quaternion previousRotation_{1, 0, 0, 0}, currentRotation_{1, 0, 0, 0};
  double simulated_ = 0;  // the clock time the physics steps have reached
  bool started_ = false;
};

}  // namespace packages::motion

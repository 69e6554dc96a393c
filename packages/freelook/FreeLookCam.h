// A camera rig that follows a target and orbits it by the look axes ("Mouse X"/"Mouse Y": the
// mouse, the right stick, the touch look pad). The rig object follows the target's position and
// turns about y (the look angle); its first child, the pivot, tilts; the camera hangs behind the
// pivot.
//   target        what it follows; none: it stays where it is
//   moveSpeed     how fast it catches up with the target (1/s); 0: it sticks to it
//   turnSpeed     degrees per unit of look axis
//   tiltMax, tiltMin  how far it tilts down and up, degrees
//   lookXAxis, lookYAxis  the gamepad axes it turns by
//   pivot         the tilting child; none: the first child
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace packages::freelook {

class FreeLookCam : public engine::Component {
  IRON_COMPONENT(FreeLookCam, engine::Component)

 public:
  // Look axis values beyond this (a bad driver, a huge mouse jump) are cut to it.
  static constexpr float kMaxAxis = 20;

  engine::Ref<engine::Transform> target;
  float moveSpeed = 0;
  float turnSpeed = 2;
  float tiltMax = 60;
  float tiltMin = 30;
  std::string lookXAxis = "Mouse X";
  std::string lookYAxis = "Mouse Y";
  engine::Ref<engine::Transform> pivot;

  void SetTarget(engine::Transform* newTarget);
  float lookAngle() const { return lookAngle_; }
  void SetLookAngle(float degrees);
  float tiltAngle() const { return tiltAngle_; }
  void SetTiltAngle(float degrees);

  void LateUpdate() override;

 protected:
  // Runs once, in the first after-frame step, before the rig first moves.
  virtual void Initialise() {}
  static float ReadAxis(const std::string& name);
  engine::Transform* Pivot();

  float lookAngle_ = 0;
  float tiltAngle_ = 0;

 private:
  void Apply();
  bool initialised_ = false;
};

}  // namespace packages::freelook

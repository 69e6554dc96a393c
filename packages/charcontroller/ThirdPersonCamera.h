// The character's follow camera: a free-look rig that, when it first runs, opens looking along a
// start heading (the yaw of startHeading, else the target's) and tilted to its target's pitch.
//   startHeading  whose yaw the camera opens along; the level sets it to its start point
#pragma once

#include "packages/freelook/FreeLookCam.h"

namespace packages::charcontroller {

class ThirdPersonCamera : public freelook::FreeLookCam {
  IRON_COMPONENT(ThirdPersonCamera, freelook::FreeLookCam)

 public:
  engine::Ref<engine::Transform> startHeading;

 protected:
  void Initialise() override;
};

}  // namespace packages::charcontroller

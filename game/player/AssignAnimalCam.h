// Points the scene's free-look camera at this body whenever the body is enabled, turned to the
// body's heading, with its wall-clip protector's closest distance set for this body.
//   cam       the free-look camera rig
//   target    what the camera follows
//   distance  the closest the wall-clip protector may pull the camera in
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "packages/freelook/FreeLookCam.h"

class AssignAnimalCam : public engine::Component {
  IRON_COMPONENT(AssignAnimalCam, engine::Component)

 public:
  engine::Ref<packages::freelook::FreeLookCam> cam;
  engine::Ref<engine::Transform> target;
  float distance = 1;

  void OnEnable() override;

 private:
  bool warnedCam_ = false, warnedProtector_ = false;
};

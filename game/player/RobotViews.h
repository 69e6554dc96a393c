// The robot's camera views, cycled by VIEW: over the right shoulder and near (the default, so the
// body never hides the crosshair and what it aims at), far behind, and high above. Each view is
// the camera's place and tilt under the rig's pivot; the wall clip pulls in from there.
//   eye        the camera under the pivot
//   protector  the rig's wall clip, told each view's place
//   views      the views in the order VIEW goes through them
//   current    the view in use
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "packages/freelook/ProtectCameraFromWallClip.h"

class RobotViews : public engine::Component {
  IRON_COMPONENT(RobotViews, engine::Component)

 public:
  struct View {
    engine::Vector3 position;  // under the pivot
    float tilt = 0;            // degrees down
  };

  engine::Ref<engine::Transform> eye;
  engine::Ref<packages::freelook::ProtectCameraFromWallClip> protector;
  std::vector<View> views;
  int32_t current = 0;

  void NextView();
  void Start() override;

 private:
  void Apply();
};

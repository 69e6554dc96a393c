// A gaze selector: looking at a target tagged "Respawn" for 2 seconds fills two radial rings and
// then loads the scene "_Drone_VR" 2 seconds later.
//   hit          the last ray hit
//   buttonFill   how far the selection has come, 0..1
//   circleLoad_left, circleLoad_right   the two rings that show buttonFill (authored)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"

class VRSelectScript : public engine::Component {
  IRON_COMPONENT(VRSelectScript, engine::Component)

 public:
  engine::RaycastHit hit;
  float buttonFill = 0;
  engine::Ref<engine::Image> circleLoad_left;
  engine::Ref<engine::Image> circleLoad_right;

  void Update() override;
  engine::Sequence LoadLevel(std::string scene);
};

// A cut scene of any length: switches on each shot of `cameras` in turn and holds it for the
// matching entry of `time`; the last shot stays on.
//   cameras  the shots in playing order
//   time     seconds each shot is held, same order
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CUT_SCENES1 : public engine::Component {
  IRON_COMPONENT(CUT_SCENES1, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> cameras;
  std::vector<float> time;

  void Start() override;
  engine::Sequence scene();
};

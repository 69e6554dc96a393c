// Ends level 1's opening cut scene after 30 seconds, in case nothing ended it before.
#pragma once

#include "engine/core/Component.h"

class cutit : public engine::Component {
  IRON_COMPONENT(cutit, engine::Component)

 public:
  static constexpr float kCutSceneSeconds = 30;

  void Start() override;
  void cut();
};

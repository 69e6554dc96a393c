// On each health or money pickup: taking it hides its visible part (the first child) and switches
// its box collider off; 60 seconds later both come back.
#pragma once

#include "engine/core/Component.h"

class ForPowerUps : public engine::Component {
  IRON_COMPONENT(ForPowerUps, engine::Component)

 public:
  static constexpr float kRespawnSeconds = 60;

  void PickIt();
  void OnIt();

 private:
  void Show(bool shown);
};

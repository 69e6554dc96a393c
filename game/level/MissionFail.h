// A failure zone: the player's form entering this trigger volume loses the level. Anything else
// passing through is ignored.
#pragma once

#include "engine/core/Component.h"

class MissionFail : public engine::Component {
  IRON_COMPONENT(MissionFail, engine::Component)

 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

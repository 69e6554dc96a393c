// A failure zone: the player's form entering this trigger volume loses the level. Anything else
// passing through is ignored.
//   cause  what the failure says ended the level: the water, or the edge of the district
#pragma once

#include "engine/core/Component.h"
#include "game/progress/FailCause.h"

class MissionFail : public engine::Component {
  IRON_COMPONENT(MissionFail, engine::Component)

 public:
  FailCause cause = FailCause::Water;

  void OnTriggerEnter(engine::Collider& other) override;
};

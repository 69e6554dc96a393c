// A soldier's patrol marker: visible while the scene is authored, hidden in play.
#pragma once

#include "engine/core/Component.h"

class Waypoint : public engine::Component {
  IRON_COMPONENT(Waypoint, engine::Component)

 public:
  void Start() override;
};

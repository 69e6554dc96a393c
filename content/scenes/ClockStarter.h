// STAND-IN for the level intro's hand-over until the mission briefing and camera hand-over arrive:
// in its first run it switches on the level clock (the TimeController of the object tagged
// "MainCamera", which the scene authors disabled) and then deactivates its own object, as the
// intro's last two steps will.
#pragma once

#include "engine/core/Component.h"

namespace content {

class ClockStarter : public engine::Component {
  IRON_COMPONENT(ClockStarter, engine::Component)

 public:
  void Start() override;
};

}  // namespace content

// Marks something the robot's lock-on may turn to and bracket although it is not a scoring enemy:
// the tutorial's practice droids, which take blows and never fall.
#pragma once

#include "engine/core/Component.h"

class LockOnTarget : public engine::Component {
  IRON_COMPONENT(LockOnTarget, engine::Component)
};

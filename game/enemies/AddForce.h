// One push for a loose part when it first runs (a fallen soldier's armour): AddForceDead throws
// it up, AddForceForward throws it north (the world's forward axis, whatever way it faces).
#pragma once

#include "engine/core/Component.h"

class AddForceDead : public engine::Component {
  IRON_COMPONENT(AddForceDead, engine::Component)

 public:
  static constexpr float kForce = 9000;
  void Start() override;
};

class AddForceForward : public engine::Component {
  IRON_COMPONENT(AddForceForward, engine::Component)

 public:
  static constexpr float kForce = 4000;
  void Start() override;
};

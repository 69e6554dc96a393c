// A damage trigger: every damageable object that is not the player and enters it takes 100. The
// robot's and the vehicles' attacks switch objects carrying it on for their damage windows.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class ForDamageCheck : public engine::Component {
  IRON_COMPONENT(ForDamageCheck, engine::Component)

 public:
  static constexpr int32_t kDamage = 100;

  void OnTriggerEnter(engine::Collider& other) override;
};

// Hit points of a droid. The damage entry takes a DamageInfo; at 0 or below the health is dead,
// switches itself off and calls the death hook once. Subclasses add what a death means.
//   maxHealth    full hit points
//   health       hit points left
//   invincible   ignores every hit
//   split        the hit points live in part components instead (this one ignores hits)
//   hitTrigger   animation trigger played as the hit reaction, if the droid's animator has it
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "packages/droidai/DamageInfo.h"

namespace packages::droidai {

class Health : public engine::Component {
  IRON_COMPONENT(Health, engine::Component)

 public:
  float maxHealth = 100;
  float health = 100;
  bool invincible = false;
  bool split = false;
  std::string hitTrigger = "Hit";

  virtual void OnDamage(const DamageInfo& info);
  bool dead() const { return dead_; }
  float lastDamageTime() const { return lastDamageTime_; }

 protected:
  virtual void OnDeath() {}

 private:
  bool dead_ = false;
  float lastDamageTime_ = -1;
};

}  // namespace packages::droidai

// Base of anything a projectile or an explosion can hurt. The weapons find it on the object they
// hit and call one of the two entries; the game supplies the health and death behind them.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "packages/weapons/DamageRecord.h"

namespace packages::weapons {

class DamageReceiver : public engine::Component {
  IRON_COMPONENT(DamageReceiver, engine::Component)

 public:
  // Projectiles, explosions and enemy bullets: the record names who fired.
  virtual void ApplyDamage(const DamageRecord& record) = 0;
  // Plain amount, for damage volumes that know no shooter.
  virtual void ApplyDamage(int32_t amount) = 0;
};

}  // namespace packages::weapons

// The damage component of a droid in a level: the one place every hit on the droid arrives (the
// weapons' projectiles and explosions, the robot's damage volume), handed first to the droid's
// own health and then settled here, so the two always agree. While the droid is asleep or waking
// neither loses anything; a hit that kills the health makes this component die too, once: the
// kill scores 300 and the wreck the health left behind burns. Without a DroidHealth on the object
// it is a plain DamageManager.
#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/DroidHealth.h"
#include "game/level/DamageManager.h"

class DroidDamageManager : public DamageManager {
  IRON_COMPONENT(DroidDamageManager, DamageManager)

 public:
  void Start() override;
  void ApplyDamage(const packages::weapons::DamageRecord& record) override;
  void ApplyDamage(int32_t amount) override;

 private:
  void Hit(float amount, DamageType type, const engine::Ref<engine::GameObject>& from);
  DroidHealth* health();

  engine::Ref<DroidHealth> health_;
};

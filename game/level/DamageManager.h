// Hit points and death of anything that can be destroyed: the player's forms, the enemies and any
// other damageable object. Its death is where a kill scores and where losing a form ends the level.
//   Effect           template spawned where the object dies (through the pool when it is pooled); optional
//   particleEffects  one of these, picked at random, spawns at death, raised by posOffset; may be empty
//   HP               hit points
//   LatestHit        the object that dealt the last damage record
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "packages/weapons/DamageReceiver.h"
#include "packages/weapons/ObjectPool.h"

class DamageManager : public packages::weapons::DamageReceiver {
  IRON_COMPONENT(DamageManager, packages::weapons::DamageReceiver)

 public:
  engine::TemplateRef Effect;
  std::vector<engine::TemplateRef> particleEffects;
  int32_t HP = 100;

 private:
  engine::Ref<packages::weapons::ObjectPool> objPool;

 public:
  engine::Ref<engine::GameObject> LatestHit;

  void Awake() override;
  void ApplyDamage(const packages::weapons::DamageRecord& record) override;
  void ApplyDamage(int32_t amount) override;
  void Dead();
  void blod();

 private:
  void TakeDamage(int32_t amount);
  void ScoreOrFail();
  void SpawnEffects(engine::Vector3 position, engine::Quaternion rotation);

  engine::Vector3 posOffset{0, 1.5f, 0};
  bool dead = false;
};

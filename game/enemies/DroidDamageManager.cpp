/*
 * Routes both damage entries through Hit, which lets DroidHealth decide the outcome and then
 * copies the result into HP. Start seeds HP from the same health, so HP mirrors it and is no
 * second pool. Without a DroidHealth both entries fall back to the base class.
 */
#include "game/enemies/DroidDamageManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

IRON_CLASS(DroidDamageManager) {}

DroidHealth* DroidDamageManager::health() {
  if (!health_) health_ = GetComponent<DroidHealth>();
  return health_.Get();
}

void DroidDamageManager::Start() {
  // The health's hit points are the droid's; this count shows them.
  if (DroidHealth* h = health()) HP = static_cast<int32_t>(std::ceil(h->health));
}

void DroidDamageManager::ApplyDamage(const packages::weapons::DamageRecord& record) {
  if (!health()) {
    DamageManager::ApplyDamage(record);
    return;
  }
  LatestHit = record.owner;
  Hit(static_cast<float>(record.amount), DamageType::Bullet, record.owner);
}

void DroidDamageManager::ApplyDamage(int32_t amount) {
  if (!health()) {
    DamageManager::ApplyDamage(amount);
    return;
  }
  // The plain entry is the robot's own damage volume: a blow.
  Hit(static_cast<float>(amount), DamageType::Melee, {});
}

void DroidDamageManager::Hit(float amount, DamageType type, const engine::Ref<engine::GameObject>& from) {
  DroidHealth* h = health();
  // A droid already dead is turned away here, so a further hit cannot reach Dead() again.
  if (!h || h->dead()) return;
  engine::Vector3 direction{0, -1, 0};
  if (const engine::GameObject* attacker = from.Get())
    direction = engine::math::Normalized(transform().position() - attacker->transform().position());
  // The damage call may run death code, so both components are checked again through Refs before
  // use.
  engine::Ref<DroidDamageManager> self(this);
  engine::Ref<DroidHealth> hRef(h);
  h->OnDamage(DamageInfo(type, amount, direction));
  if (!self || !hRef) return;
  if (hRef->dead()) {
    HP = 0;
    Dead();
  } else {
    // A living droid does not show zero: 0.4 health left gives 1, and 12.3 gives 13.
    HP = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(hRef->health)));
  }
}

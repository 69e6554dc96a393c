/*
 * Holds the life and the hit rules that all shots share. Launch and OnEnable both reset the age
 * and the finished flag, Update counts the age up, and Finish ends the shot once per life. A hit
 * goes from HitObject through ReceiverOf to CanHurt, and damage is dealt only if a receiver comes
 * back. Effects take the same route as shots, through the pool manager when there is one.
 */
#include "packages/weapons/Projectile.h"

#include <cmath>

#include <algorithm>

#include "engine/time/Time.h"
#include "packages/weapons/DamageReceiver.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/PoolManager.h"

namespace packages::weapons {

IRON_CLASS(Projectile) {
  c.Op("Finish", &Projectile::Finish);
  c.Field("damage", &Projectile::damage);
  c.Field("lifeTime", &Projectile::lifeTime);
  c.Field("owner", &Projectile::owner);
}

bool TagListed(const std::vector<std::string>& tags, const std::string& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool Projectile::CanHurt(const engine::GameObject& object) const {
  if (const engine::GameObject* who = owner.Get()) {
    // Our own shots never hurt us, nor any part of the shooter.
    if (object.transform().IsChildOf(who->transform())) return false;
  }
  return targetTags.empty() || TagListed(targetTags, object.tag());
}

DamageReceiver* Projectile::ReceiverOf(const engine::GameObject& object) const {
  DamageReceiver* receiver = object.GetComponentInParent<DamageReceiver>();
  if (!receiver || !receiver->isActiveAndEnabled()) return nullptr;
  // The tag and owner checks look at the object carrying the receiver, which may be a parent of
  // the one that was hit.
  return CanHurt(receiver->gameObject()) ? receiver : nullptr;
}

bool Projectile::HitObject(engine::GameObject& object, int32_t amount) {
  DamageReceiver* receiver = ReceiverOf(object);
  if (!receiver) return false;
  // Rounds to the nearest whole number, halves away from zero: amount 5 at scale 1.5 gives 7.5 and
  // so 8.
  const int32_t scaled =
      damageScale == 1 ? amount : static_cast<int32_t>(std::lround(static_cast<float>(amount) * damageScale));
  receiver->ApplyDamage(DamageRecord{scaled, owner});
  return true;
}

void Projectile::SpawnAt(const engine::TemplateRef& effect, engine::Vector3 position,
                         engine::Quaternion rotation) {
  if (!effect.IsSet()) return;
  if (PoolManager* pools = PoolManager::instance.Get())
    pools->Spawn(effect, position, rotation);
  else
    engine::Instantiate(effect, position, rotation);
}

void Projectile::Finish() {
  // A hit and the end of the life time can both call this; only the first may hand the object
  // back.
  if (finished_) return;
  finished_ = true;
  if (ObjectPool* pool = GetComponent<ObjectPool>())
    pool->ReturnToPool();
  else
    engine::Destroy(gameObject());
}

void Projectile::Launch(engine::Vector3 position, engine::Quaternion rotation, float) {
  transform().SetPositionAndRotation(position, rotation);
  age_ = 0;
  finished_ = false;
}

void Projectile::OnEnable() {
  // A pooled copy comes back for a new shot.
  age_ = 0;
  finished_ = false;
}

void Projectile::Update() {
  age_ += engine::Time::deltaTime();
  if (lifeTime > 0 && age_ >= lifeTime) Finish();
}

}  // namespace packages::weapons

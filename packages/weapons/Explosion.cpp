/*
 * Turns one blast into damage: a sphere query collects colliders, these are reduced to one nearest
 * distance per enabled receiver, and DamageAt converts that distance into the amount sent through
 * ApplyDamage. Explode, Update and OnEnable share done_, so a blast set off by hand is not
 * repeated by Update until the component is enabled again. Damage, tags and owner must be filled
 * in before Explode, which reads them at once.
 */
#include "packages/weapons/Explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "packages/weapons/DamageReceiver.h"
#include "packages/weapons/Projectile.h"

namespace packages::weapons {

IRON_CLASS(Explosion) {
  c.Op("Explode", &Explosion::Explode);
  c.Field("damage", &Explosion::damage);
  c.Field("radius", &Explosion::radius);
  c.Field("explodeOnSpawn", &Explosion::explodeOnSpawn);
}

// Damage 50 with radius 5 gives a share of 0.6 at distance 2, so 30; at 4.96 the result rounds to
// 0. The negated tests also turn NaN into 0.
int32_t Explosion::DamageAt(float distance) const {
  if (!(radius > 0) || !(distance < radius)) return 0;
  const float share = 1 - std::max(distance, 0.0f) / radius;
  return static_cast<int32_t>(std::lround(static_cast<float>(damage) * share));
}

int Explosion::Explode() {
  if (done_) return 0;
  // Set before damage goes out, so a receiver that calls back into Explode gets 0.
  done_ = true;
  const engine::Vector3 centre = transform().position();
  const engine::GameObject* who = owner.Get();
  // Nearest collider distance per receiver, so a body with several colliders is hurt once.
  std::vector<std::pair<DamageReceiver*, float>> hits;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
    DamageReceiver* receiver = collider->gameObject().GetComponentInParent<DamageReceiver>();
    if (!receiver || !receiver->isActiveAndEnabled()) continue;
    const engine::GameObject& target = receiver->gameObject();
    if (who && target.transform().IsChildOf(who->transform())) continue;
    if (!targetTags.empty() && !TagListed(targetTags, target.tag())) continue;
    const engine::Bounds b = collider->bounds();
    // Distance runs to the collider's bounding box; a centre inside that box gives 0 and so full
    // damage.
    const engine::Vector3 nearest = glm::clamp(centre, b.min(), b.max());
    const float d = engine::math::Distance(centre, nearest);
    auto it = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == receiver; });
    if (it == hits.end())
      hits.emplace_back(receiver, d);
    else
      it->second = std::min(it->second, d);
  }
  int hurt = 0;
  // Receivers may die and destroy things as they are hurt; each is re-checked by reference.
  std::vector<std::pair<engine::Ref<DamageReceiver>, float>> refs;
  for (auto& [r, d] : hits) refs.emplace_back(r, d);
  for (auto& [ref, d] : refs) {
    DamageReceiver* receiver = ref.Get();
    const int32_t amount = DamageAt(d);
    if (!receiver || amount <= 0) continue;
    receiver->ApplyDamage(DamageRecord{amount, owner});
    ++hurt;
  }
  return hurt;
}

void Explosion::OnEnable() { done_ = false; }

void Explosion::Update() {
  if (explodeOnSpawn && !done_) Explode();
}

}  // namespace packages::weapons

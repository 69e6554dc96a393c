/*
 * Takes damage off a component's hit points and, once they run out, marks it dead, disables it and
 * then runs the subclass hook.
 */
#include "packages/droidai/Health.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace packages::droidai {

IRON_CLASS(Health) {
  c.Field("maxHealth", &Health::maxHealth);
  c.Field("health", &Health::health);
  c.Field("invincible", &Health::invincible);
  c.Field("split", &Health::split);
  c.Field("dead", &Health::dead_);
}

void Health::OnDamage(const DamageInfo& info) {
  // Written as !(amount > 0) so that a NaN amount is rejected together with zero and negative
  // ones.
  if (invincible || dead_ || split || !(info.amount > 0)) return;
  health -= info.amount;
  lastDamageTime_ = engine::Time::time();
  engine::Ref<Health> self(this);
  if (engine::Animator* anim = GetComponent<engine::Animator>())
    if (!hitTrigger.empty() && anim->HasParameter(hitTrigger)) anim->SetTrigger(hitTrigger);
  if (health > 0) return;
  health = 0;
  dead_ = true;
  SetEnabled(false);
  // Disabling may run other code; if this component is gone afterwards, the reference reads as
  // none.
  if (self) OnDeath();
}

}  // namespace packages::droidai

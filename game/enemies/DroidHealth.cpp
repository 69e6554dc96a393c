/*
 * Lets damage through to the base Health only when the brain is ready, and alerts the brain if the
 * droid survives. On death, OnDeath spawns the debris and passes this object to its
 * DroidDestroyer, which deactivates it.
 */
#include "game/enemies/DroidHealth.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/enemies/DroidDestroyer.h"

using packages::droidai::DroidBrain;

IRON_CLASS(DroidHealth) {
  c.Field("debris", &DroidHealth::debris);
  c.Field("wreck", &DroidHealth::wreck_);
}

DroidHealth::DroidHealth() {
  maxHealth = 100;
  health = 100;
}

DroidBrain* DroidHealth::ai() {
  // A failed search is not cached, so a brain added later is still found by the next hit.
  if (DroidBrain* cached = _ai.Get()) return cached;
  DroidBrain* found = gameObject().GetComponentInChildren<DroidBrain>(true);
  if (found) _ai = found;
  return found;
}

void DroidHealth::OnDamage(const DamageInfo& info) {
  DroidBrain* brain = ai();
  if (!brain) {
    if (!warned_) {
      warned_ = true;
      engine::log::Warning("DroidHealth on '", gameObject().Path(), "': no droid brain; it takes no damage");
    }
    return;
  }
  // Asleep or still waking: the hit is lost, and it does not wake the droid either.
  if (!brain->IsReady()) return;
  // The base call may run OnDeath, so the brain is checked again through a Ref before it is
  // alerted.
  engine::Ref<DroidBrain> brainRef(brain);
  Health::OnDamage(info);
  if (!dead() && brainRef) brainRef->PlayerSpotted();
}

void DroidHealth::OnDeath() {
  engine::GameObject* made = engine::Instantiate(debris, transform().position(), transform().rotation());
  // With no wreck SetTarget is not called, so the droid's object is not hidden here.
  if (!made) return;
  DroidDestroyer* destroyer = made->GetComponent<DroidDestroyer>();
  if (!destroyer) {
    engine::log::Warning("DroidHealth on '", gameObject().Path(), "': the wreck '", debris.name(),
                         "' has no DroidDestroyer");
    engine::Destroy(*made);
    return;
  }
  wreck_ = made;
  destroyer->SetTarget(gameObject());
}

/*
 * Polls the gun's running shot count every update and turns a change since the last look into one
 * animator trigger.
 */
#include "content/models/ShotCue.h"

#include "engine/core/GameObject.h"

namespace content {

IRON_CLASS(ShotCue) { c.Field("cues", &ShotCue::cues_); }

void ShotCue::Start() {
  for (engine::Transform* t = &transform(); t && !animator_; t = t->parent())
    animator_ = t->gameObject().GetComponent<engine::Animator>();
  engine::Transform* enemy = transform().parent() ? transform().parent() : &transform();
  droidGun_ = enemy->gameObject().GetComponentInChildren<packages::droidai::DroidWeapon>(true);
  if (!droidGun_) launcher_ = enemy->gameObject().GetComponentInChildren<packages::weapons::WeaponLauncher>(true);
  // Shots fired before this point are taken as already seen, so they cue no recoil.
  seen_ = Shots();
}

int ShotCue::Shots() const {
  if (const auto* gun = droidGun_.Get()) return gun->shotsFired();
  if (const auto* gun = launcher_.Get()) return gun->shotsFired();
  return 0;
}

void ShotCue::Update() {
  const int shots = Shots();
  if (shots == seen_) return;
  // Stored before the animator check, so shots it cannot play are dropped; going from 3 to 5 cues
  // once.
  seen_ = shots;
  engine::Animator* a = animator_.Get();
  if (!a || !a->HasParameter("Fire")) return;
  a->SetTrigger("Fire");
  ++cues_;
}

}  // namespace content

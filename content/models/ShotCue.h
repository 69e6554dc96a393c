// Plays an enemy model's shot: sets the "Fire" trigger of its animator each time the enemy's gun
// fires, so a layer of the animator plays the recoil over whatever the enemy is doing. The gun is
// the first droid weapon, else the first launcher, on the enemy (the model's parent) or below it;
// the animator is the nearest one at or above the model. Found at first run, so the enemy may be
// armed after its body is built.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/weapons/WeaponLauncher.h"

namespace content {

class ShotCue : public engine::Component {
  IRON_COMPONENT(ShotCue, engine::Component)

 public:
  void Start() override;
  void Update() override;

  int cues() const { return cues_; }

 private:
  int Shots() const;

  engine::Ref<engine::Animator> animator_;
  engine::Ref<packages::droidai::DroidWeapon> droidGun_;
  engine::Ref<packages::weapons::WeaponLauncher> launcher_;
  int seen_ = 0;
  int cues_ = 0;
};

}  // namespace content

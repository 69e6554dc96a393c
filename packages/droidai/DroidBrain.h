// A droid's brain, on a direct child of the droid's root object (the character). It is switched
// on through the animator's boolean "active", ready once the wake-up has played and the
// animator's base layer is in "Active", and it flips between two behaviours: the spotted one
// (attack) and the lost-track one. While the spotted behaviour is off it looks for the player
// every watchInterval seconds and reports it spotted when the sight sees it.
//   spottedBehaviour    behaviour enabled when the player is spotted
//   lostTrackBehaviour  behaviour enabled when the track is lost (may be none)
//   watchInterval       seconds between looks while not attacking
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace packages::droidai {

class Sight;
class MovementMotor;
class DroidWeapon;

class DroidBrain : public engine::Component {
  IRON_COMPONENT(DroidBrain, engine::Component)

 public:
  engine::Ref<engine::Component> spottedBehaviour;
  engine::Ref<engine::Component> lostTrackBehaviour;
  float watchInterval = 0.25f;

  void Start() override;
  void Update() override;

  bool IsSwitchedOn();
  void SwitchOn();
  bool IsReady();
  void PlayerSpotted();
  void TrackLost();
  // The spotted behaviour is on.
  bool IsAttacking();

  // The droid's root object: the brain's parent (the brain's own object if it has none).
  engine::GameObject& character() const;
  engine::Animator* animator();
  Sight* sight();
  MovementMotor* motor();
  DroidWeapon* weapon();

 private:
  static void SetOn(const engine::Ref<engine::Component>& behaviour, bool on);

  engine::Ref<engine::Animator> anim_;
  engine::Ref<Sight> sight_;
  engine::Ref<MovementMotor> motor_;
  engine::Ref<DroidWeapon> weapon_;
  float nextWatch_ = 0;
  bool warned_ = false;
};

}  // namespace packages::droidai

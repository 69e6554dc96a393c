// A droid's health. It takes damage only once the droid is awake and ready; a hurt droid that
// survives turns on its attack at once, and a dead one is replaced by its wreck, which burns away.
// Its own death changes nothing in the level: scoring is the damage component's business.
//   debris  the wreck template: an object with a DroidDestroyer whose parts are named like the droid's
#pragma once

#include "engine/core/Template.h"
#include "game/enemies/DamageInfo.h"
#include "packages/droidai/DroidBrain.h"
#include "packages/droidai/Health.h"

class DroidHealth : public packages::droidai::Health {
  IRON_COMPONENT(DroidHealth, packages::droidai::Health)

 public:
  engine::TemplateRef debris;

  DroidHealth();

  // The brain in this object's subtree, cached once found.
  packages::droidai::DroidBrain* ai();
  void OnDamage(const DamageInfo& info) override;
  // The wreck made by the death, while it lives.
  engine::GameObject* wreck() const { return wreck_.Get(); }

 protected:
  void OnDeath() override;

 private:
  engine::Ref<packages::droidai::DroidBrain> _ai;
  engine::Ref<engine::GameObject> wreck_;
  bool warned_ = false;
};

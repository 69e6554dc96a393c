// Base of every droid behaviour (the attack controllers). It finds the droid's brain once, in the
// subtree of its parent object, and gives short-cuts to the player, the droid's root object, its
// motor and its weapon. A droid whose brain, motor or weapon is missing says so once and stays
// inert.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "packages/droidai/DroidBrain.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/MovementMotor.h"
#include "packages/droidai/Sight.h"

class AIBehaviour : public engine::Component {
  IRON_COMPONENT(AIBehaviour, engine::Component)

 public:
  // The brain: cached after the first search that finds one; a search that finds none is
  // repeated on the next access.
  packages::droidai::DroidBrain* ai();
  engine::GameObject* player();
  engine::GameObject* character();
  packages::droidai::MovementMotor* motor();
  packages::droidai::DroidWeapon* weapon();

 protected:
  AIBehaviour() = default;
  // Logs once per behaviour that `what` is missing; false, so callers can `return Missing(..)`.
  bool Missing(const char* what);
  // Brain, sight, motor and weapon all present (logged once otherwise).
  bool Assembled(bool needMotor = true);
  // The moving attack behaviours' start of a frame: assembled, standing still while the level is
  // held, the brain switched on; true once it is ready to act.
  bool ReadyToMove();

 private:
  engine::Ref<packages::droidai::DroidBrain> _ai;
  bool warned_ = false;
};

/*
 * Resolves the droid's parts on demand: ai() finds and keeps the brain, and the other accessors
 * ask that brain anew on each call. They return null when a link is missing, so a controller first
 * calls Assembled or ReadyToMove and then uses the parts unchecked.
 */
#include "game/enemies/AIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/enemies/LevelHold.h"

using packages::droidai::DroidBrain;

IRON_CLASS(AIBehaviour) { c.Field("_ai", &AIBehaviour::_ai); }

DroidBrain* AIBehaviour::ai() {
  // A brain set through the `_ai` field is used as it is, without a search.
  if (DroidBrain* cached = _ai.Get()) return cached;
  engine::Transform* parent = transform().parent();
  if (!parent) return nullptr;
  DroidBrain* found = parent->gameObject().GetComponentInChildren<DroidBrain>(true);
  if (found) _ai = found;
  return found;
}

engine::GameObject* AIBehaviour::player() {
  DroidBrain* brain = ai();
  packages::droidai::Sight* sight = brain ? brain->sight() : nullptr;
  return sight ? sight->player() : nullptr;
}

engine::GameObject* AIBehaviour::character() {
  DroidBrain* brain = ai();
  return brain ? &brain->character() : nullptr;
}

packages::droidai::MovementMotor* AIBehaviour::motor() {
  DroidBrain* brain = ai();
  return brain ? brain->motor() : nullptr;
}

packages::droidai::DroidWeapon* AIBehaviour::weapon() {
  DroidBrain* brain = ai();
  return brain ? brain->weapon() : nullptr;
}

bool AIBehaviour::Missing(const char* what) {
  // One flag covers all parts: once a missing sight is logged, a missing weapon found later is
  // not.
  if (!warned_) {
    warned_ = true;
    engine::log::Warning(className(), " on '", gameObject().Path(), "': no ", what, "; the droid stays inert");
  }
  return false;
}

bool AIBehaviour::Assembled(bool needMotor) {
  DroidBrain* brain = ai();
  if (!brain) return Missing("droid brain");
  if (!brain->sight()) return Missing("sight");
  // Without `needMotor` only this check is dropped; sight and weapon are still required.
  if (needMotor && !brain->motor()) return Missing("movement motor");
  if (!brain->weapon()) return Missing("droid weapon");
  return true;
}

bool AIBehaviour::ReadyToMove() {
  if (!Assembled()) return false;
  if (LevelHeld()) {
    // The motor would otherwise keep its last direction and the droid could walk on through the
    // hold.
    motor()->movementDirection = engine::Vector3(0);
    return false;
  }
  DroidBrain& brain = *ai();
  if (!brain.IsSwitchedOn()) brain.SwitchOn();
  // Asked even right after SwitchOn, so callers skip frames until the brain reports ready.
  return brain.IsReady();
}

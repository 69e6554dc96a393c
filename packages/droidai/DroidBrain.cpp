/*
 * Switches a droid between its attack and lost-track behaviours by enabling one and disabling the
 * other. Update polls the sight while the attack is off and calls PlayerSpotted, which also wakes
 * the droid; TrackLost flips the pair back, and polling resumes. The enabled flag of the spotted
 * behaviour is itself the attack state, so no separate copy can disagree with it. Animator, sight,
 * motor and weapon are looked up on first use and kept.
 */
#include "packages/droidai/DroidBrain.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/MovementMotor.h"
#include "packages/droidai/Sight.h"

namespace packages::droidai {

namespace {
constexpr const char* kActive = "active";
constexpr const char* kReadyState = "Base Layer.Active";
}  // namespace

IRON_CLASS(DroidBrain) {
  c.Op("SwitchOn", &DroidBrain::SwitchOn);
  c.Op("IsSwitchedOn", &DroidBrain::IsSwitchedOn);
  c.Op("IsReady", &DroidBrain::IsReady);
  c.Op("PlayerSpotted", &DroidBrain::PlayerSpotted);
  c.Op("TrackLost", &DroidBrain::TrackLost);
  c.Op("IsAttacking", &DroidBrain::IsAttacking);
  c.Field("spottedBehaviour", &DroidBrain::spottedBehaviour);
  c.Field("lostTrackBehaviour", &DroidBrain::lostTrackBehaviour);
  c.Field("watchInterval", &DroidBrain::watchInterval);
}

// Goes up one level only, so a brain nested deeper would take the object in between for the droid.
engine::GameObject& DroidBrain::character() const {
  engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

engine::Animator* DroidBrain::animator() {
  // While no Animator is found the lookup repeats on each call, but the warning is logged once.
  if (!anim_) anim_ = character().GetComponent<engine::Animator>();
  if (!anim_ && !warned_) {
    warned_ = true;
    engine::log::Warning("DroidBrain on '", character().name(), "': no Animator on the droid; it stays asleep");
  }
  return anim_.Get();
}

Sight* DroidBrain::sight() {
  // Searches upwards from the brain's own object, unlike the motor and weapon, which are taken
  // from the character.
  if (!sight_) sight_ = gameObject().GetComponentInParent<Sight>();
  return sight_.Get();
}
MovementMotor* DroidBrain::motor() {
  if (!motor_) motor_ = character().GetComponent<MovementMotor>();
  return motor_.Get();
}
DroidWeapon* DroidBrain::weapon() {
  if (!weapon_) weapon_ = character().GetComponent<DroidWeapon>();
  return weapon_.Get();
}

bool DroidBrain::IsSwitchedOn() {
  engine::Animator* a = animator();
  return a && a->GetBool(kActive);
}

void DroidBrain::SwitchOn() {
  if (engine::Animator* a = animator()) a->SetBool(kActive, true);
}

bool DroidBrain::IsReady() {
  engine::Animator* a = animator();
  return a && a->IsInState(kReadyState);
}

// An unset behaviour is passed over, which is what makes the lost-track one optional.
void DroidBrain::SetOn(const engine::Ref<engine::Component>& behaviour, bool on) {
  if (engine::Component* b = behaviour.Get()) b->SetEnabled(on);
}

// Safe to repeat: an attack already running is left as it is. With no spotted behaviour set, this
// only wakes the droid.
void DroidBrain::PlayerSpotted() {
  if (!IsSwitchedOn()) SwitchOn();
  engine::Component* spotted = spottedBehaviour.Get();
  if (spotted && !spotted->enabled()) {
    SetOn(spottedBehaviour, true);
    SetOn(lostTrackBehaviour, false);
  }
}

bool DroidBrain::IsAttacking() {
  const engine::Component* spotted = spottedBehaviour.Get();
  return spotted && spotted->enabled();
}

void DroidBrain::TrackLost() {
  engine::Component* lost = lostTrackBehaviour.Get();
  // Lost-track already on means there is nothing to flip. When none is set the code goes on, so
  // the attack is still switched off.
  if (lost && lost->enabled()) return;
  SetOn(lostTrackBehaviour, true);
  SetOn(spottedBehaviour, false);
}

void DroidBrain::Start() {
  // Sets both without TrackLost's early return, so the droid starts in lost-track whatever flags
  // the components came with.
  SetOn(lostTrackBehaviour, true);
  SetOn(spottedBehaviour, false);
  // Droids placed together do not all look in the same frame.
  nextWatch_ = engine::Time::time() + engine::Random::Range(0.0f, watchInterval);
}

void DroidBrain::Update() {
  const engine::Component* spotted = spottedBehaviour.Get();
  // No looking during an attack; it is TrackLost that switches the attack off.
  if (spotted && spotted->enabled()) return;
  const float now = engine::Time::time();
  if (now < nextWatch_) return;
  // Counted from now and not from the missed due time, so a slow frame causes no burst of looks:
  // due at 1.00 but run at 1.03, the next comes at 1.28.
  nextWatch_ = now + watchInterval;
  Sight* eyes = sight();
  if (eyes && eyes->IsPlayerVisible()) PlayerSpotted();
}

}  // namespace packages::droidai

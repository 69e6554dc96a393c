/*
 * Runs the robot's three attacks from button press to rest. AttackButton takes the controls away,
 * sets the animator's integer and queues the rest with Invoke and, for attack 3, the StartShooting
 * sequence. BackToPose ends all three by clearing the integer and inAttack and giving the controls
 * back. ShowEffect finds its template through counter, which keeps the attack number until the
 * next accepted press. References that are not set are skipped, so a partly wired robot still gets
 * through an attack.
 */
#include "game/player/RoboEffectsController.h"

#include "engine/log/Log.h"
#include "game/player/AttackAim.h"

// The delayed calls below name these ops as strings, so a renamed op has to be changed in both
// places.
IRON_CLASS(RoboEffectsController) {
  c.Op("AttackButton", &RoboEffectsController::AttackButton);
  c.Op("ShowEffect", &RoboEffectsController::ShowEffect);
  c.Op("FalseDamage", &RoboEffectsController::FalseDamage);
  c.Op("BackToPose", &RoboEffectsController::BackToPose);
  c.Op("OnEffectButton", &RoboEffectsController::OnEffectButton);
  c.Op("StartShooting", &RoboEffectsController::StartShooting);
  c.Field("inAttack", &RoboEffectsController::inAttack);
  c.Field("counter", &RoboEffectsController::counter);
  c.Field("offset", &RoboEffectsController::offset);
  c.Field("damage", &RoboEffectsController::damage);
  c.Field("guns", &RoboEffectsController::guns);
}

namespace {
constexpr float kBurstFireRate = 0.04f;
constexpr float kRestFireRate = 1.0f;
constexpr float kEffectButtonLock = 10.0f;
}  // namespace

void RoboEffectsController::SetShown(const engine::Ref<engine::GameObject>& object, bool shown,
                                     const char* field) {
  if (engine::GameObject* g = object.Get())
    g->SetActive(shown);
  else if (warned_.insert(field).second)
    engine::log::Warning("RoboEffectsController on '", gameObject().name(), "': ", field, " is not set");
}

void RoboEffectsController::SetAttack(int value) {
  if (engine::Animator* a = anim.Get()) a->SetInteger("Attack", value);
}

void RoboEffectsController::SetBindings(bool on) {
  if (auto* j = joy.Get()) j->SetBindingEnabled(on);
  for (const auto& b : cf2Buttons)
    if (auto* button = b.Get()) button->SetBindingEnabled(on);
}

void RoboEffectsController::AttackButton(int32_t n) {
  // Presses made before BackToPose has run are dropped, so a second press cannot change counter
  // under a pending ShowEffect.
  if (inAttack) return;
  // Nothing would ever bring the robot back from an attack it does not have, so such a press is
  // refused before the controls are taken away.
  if (n < 1 || n > 3) {
    engine::log::Warning("RoboEffectsController on '", gameObject().name(), "': no attack ", n);
    return;
  }
  // The robot squares up to what it is about to hit (or to where the camera looks) first.
  if (AttackAim* aim = GetComponent<AttackAim>()) aim->OnAttackStart(n);
  SetBindings(false);
  counter = n;
  SetAttack(n);
  inAttack = true;

  if (n == 3) {
    // The volleys fall about 0.1, 0.2, 0.7 and 0.8 s after the press, inside the damage window
    // that FalseDamage closes at 1 s.
    StartCoroutine(StartShooting());
    SetShown(specialParticles, true, "specialParticles");
    SetShown(kickeffect, true, "kickeffect");
    SetShown(damage, true, "damage");
    Invoke("FalseDamage", 1);
    Invoke("BackToPose", 2.8f);
    if (engine::Selectable* button = effectButton.Get()) button->SetInteractable(false);
    // The lock outlasts the attack: the pose is back at 2.8 s and the button at 10 s.
    Invoke("OnEffectButton", kEffectButtonLock);
  } else if (n == 2) {
    // ShowEffect opens the damage window at 1.7 s and it closes at 2.7 s, just ahead of BackToPose
    // at 2.8 s. Attack 1 keeps the same order with 2.2 s and 2.4 s, so a change to one delay means
    // checking the other.
    Invoke("ShowEffect", 1.7f);
    Invoke("BackToPose", 2.8f);
    SetShown(roboParticles2, true, "roboParticles2");
  } else {
    Invoke("ShowEffect", 1.2f);
    Invoke("BackToPose", 2.4f);
    for (const auto& p : roboParticles1)
      if (engine::ParticleSystem* ps = p.Get()) ps->Play();
  }
}

void RoboEffectsController::ShowEffect() {
  // Attacks count from 1 and entries from 0: attack 2 takes effects[1].
  const int index = counter - 1;
  if (index >= 0 && static_cast<size_t>(index) < effects.size()) {
    engine::Instantiate(effects[static_cast<size_t>(index)], transform().position() + offset, transform().rotation());
  } else if (warned_.insert("effects").second) {
    engine::log::Warning("RoboEffectsController on '", gameObject().name(), "': effects has no entry ", index);
  }
  SetShown(damage, true, "damage");
  Invoke("FalseDamage", 1);
}

void RoboEffectsController::FalseDamage() { SetShown(damage, false, "damage"); }

// Serves all three attacks, so it switches off both particle objects whichever attack ran; unset
// ones pass without a warning.
void RoboEffectsController::BackToPose() {
  SetAttack(0);
  if (engine::GameObject* g = roboParticles2.Get()) g->SetActive(false);
  inAttack = false;
  SetBindings(true);
  if (engine::GameObject* g = specialParticles.Get()) g->SetActive(false);
}

void RoboEffectsController::OnEffectButton() {
  if (engine::Selectable* button = effectButton.Get()) button->SetInteractable(true);
}

void RoboEffectsController::SetFireRate(float seconds) {
  for (const auto& l : wl)
    if (auto* launcher = l.Get()) launcher->fireRate = seconds;
}

void RoboEffectsController::Volley() {
  for (const auto& l : wl)
    if (auto* launcher = l.Get()) launcher->Shoot();
}

engine::Sequence RoboEffectsController::StartShooting() {
  SetShown(guns, true, "guns");
  SetFireRate(kBurstFireRate);
  co_await engine::WaitSeconds(0.1f);
  Volley();
  co_await engine::WaitSeconds(0.1f);
  Volley();
  co_await engine::WaitSeconds(0.5f);
  Volley();
  co_await engine::WaitSeconds(0.1f);
  Volley();
  SetFireRate(kRestFireRate);
  SetShown(guns, false, "guns");
}

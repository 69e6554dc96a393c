/*
 * Fires the special burst for the car, the bike and the jet. EffectBt locks the button, starts the
 * shooting sequence, turns on the damage and particle objects and queues two delayed calls:
 * BackToDefault at 1.5 s undoes the move, and OnEffectButton at 10 s gives the button back. The
 * car and the bike share DrivingPress and DrivingBack, which also stop the driving and camera
 * components for the length of the move; the jet has its own versions and alternates two animator
 * values. All three shoot through Burst and differ there only in the waits they pass.
 */
#include "game/player/VehicleEffectsController.h"

#include "game/player/ShotAim.h"

#include <vector>

#include "engine/log/Log.h"

namespace {

constexpr float kBurstFireRate = 0.04f;
constexpr float kRestFireRate = 1.0f;
constexpr float kEffectTime = 1.5f;
constexpr float kButtonLock = 10.0f;

void Show(const engine::Component& owner, const engine::Ref<engine::GameObject>& object, bool shown,
          const char* field) {
  if (engine::GameObject* g = object.Get())
    g->SetActive(shown);
  else
    engine::log::Warning(owner.className(), " on '", owner.gameObject().name(), "': ", field, " is not set");
}

void Enable(engine::Component* c, bool on) {
  // Null is accepted, so a vehicle with no driving or camera component assigned still fires.
  if (c) c->SetEnabled(on);
}

void FireRate(const LauncherList& wl, float seconds) {
  for (const auto& l : wl)
    if (auto* launcher = l.Get()) launcher->fireRate = seconds;
}

void Volley(const LauncherList& wl) {
  for (const auto& l : wl)
    if (auto* launcher = l.Get()) launcher->Shoot();
}

void Lock(const engine::Ref<engine::Selectable>& button, bool locked) {
  if (engine::Selectable* b = button.Get()) b->SetInteractable(!locked);
}

// The burst every member fires: guns out at the quick rate, a volley after each wait, then back
// to the slow rate with the guns away.
engine::Sequence Burst(const engine::Component& owner, const LauncherList& wl,
                       const engine::Ref<engine::GameObject>& guns,
                       std::vector<float> waits) {  // by value: it lives in the sequence
  // owner, wl and guns are references read again after the waits, so they must outlive the
  // sequence; the callers here pass the component and its own fields.
  Show(owner, guns, true, "guns");
  FireRate(wl, kBurstFireRate);
  for (float w : waits) {
    // Each volley follows its wait: {0.1, 0.1, 0.5, 0.1} fires at about 0.1, 0.2, 0.7 and 0.8 s,
    // and the guns are put away right after the last.
    co_await engine::WaitSeconds(w);
    Volley(wl);
  }
  FireRate(wl, kRestFireRate);
  Show(owner, guns, false, "guns");
}

// The press common to the car and the bike.
template <class Self>
void DrivingPress(Self& self, const char* state, engine::Component* driving, engine::Component* camera) {
  if (engine::Animator* a = self.anim.Get()) {
    // DrivingBack leaves the animator disabled between moves, so it has to be enabled again before
    // Play.
    a->SetEnabled(true);
    a->Play(state, 0, 0);
  }
  Lock(self.effectButton, true);
  // The burst goes for the enemy nearest the middle of the view, when there is one.
  if (ShotAim* aim = self.template GetComponent<ShotAim>()) aim->Aim();
  Enable(driving, false);
  Enable(camera, false);
  self.StartCoroutine(self.StartShooting());
  Show(self, self.damage, true, "damage");
  Show(self, self.specialParticles, true, "specialParticles");
  // At 1.5 s the 0.8 s burst is already over when driving comes back.
  self.Invoke("BackToDefault", kEffectTime);
  self.Invoke("OnEffectButton", kButtonLock);
}

template <class Self>
void DrivingBack(Self& self, engine::Component* driving, engine::Component* camera) {
  if (engine::Animator* a = self.anim.Get()) a->SetEnabled(false);
  Enable(driving, true);
  Enable(camera, true);
  Show(self, self.damage, false, "damage");
  Show(self, self.specialParticles, false, "specialParticles");
}

}  // namespace

// One list of registrations for three classes: each Type must have all these members under the
// same names, and the Invoke calls use the op names as strings.
#define VEHICLE_EFFECTS_MEMBERS(Type)            \
  c.Op("EffectBt", &Type::EffectBt);             \
  c.Op("BackToDefault", &Type::BackToDefault);   \
  c.Op("OnEffectButton", &Type::OnEffectButton); \
  c.Op("StartShooting", &Type::StartShooting);   \
  c.Field("anim", &Type::anim);                  \
  c.Field("effectButton", &Type::effectButton);  \
  c.Field("wl", &Type::wl);                      \
  c.Field("guns", &Type::guns);                  \
  c.Field("damage", &Type::damage);              \
  c.Field("specialParticles", &Type::specialParticles)

IRON_CLASS(CarEffectsController) {
  VEHICLE_EFFECTS_MEMBERS(CarEffectsController);
  c.Field("carController", &CarEffectsController::carController);
  c.Field("cam", &CarEffectsController::cam);
}
IRON_CLASS(BikeEffectsController) {
  VEHICLE_EFFECTS_MEMBERS(BikeEffectsController);
  c.Field("bC", &BikeEffectsController::bC);
  c.Field("cam", &BikeEffectsController::cam);
}
IRON_CLASS(JetEffectsController) {
  VEHICLE_EFFECTS_MEMBERS(JetEffectsController);
  c.Field("n", &JetEffectsController::n);
}

void CarEffectsController::EffectBt() { DrivingPress(*this, "CarEffect", carController.Get(), cam.Get()); }
void CarEffectsController::BackToDefault() { DrivingBack(*this, carController.Get(), cam.Get()); }
void CarEffectsController::OnEffectButton() { Lock(effectButton, false); }
engine::Sequence CarEffectsController::StartShooting() {
  return Burst(*this, wl, guns, {0.1f, 0.1f, 0.5f, 0.1f});
}

void BikeEffectsController::EffectBt() { DrivingPress(*this, "Effect", bC.Get(), cam.Get()); }
void BikeEffectsController::BackToDefault() { DrivingBack(*this, bC.Get(), cam.Get()); }
void BikeEffectsController::OnEffectButton() { Lock(effectButton, false); }
engine::Sequence BikeEffectsController::StartShooting() {
  return Burst(*this, wl, guns, {0.1f, 0.1f, 0.5f, 0.1f});
}

// The first press after this sends 1, whatever value the registered field held before.
void JetEffectsController::Start() { n = 1; }

void JetEffectsController::EffectBt() {
  // The state machine stays as it is; the two weapon moves take turns.
  if (engine::Animator* a = anim.Get()) a->SetInteger("Effect", n);
  // Runs 1, 2, 1, 2: from 2, n + 1 is 3, which exceeds 2 and goes back to 1. Zero is left out
  // because BackToDefault uses it for rest.
  n = n + 1 > 2 ? 1 : n + 1;
  Lock(effectButton, true);
  StartCoroutine(StartShooting());
  Show(*this, damage, true, "damage");
  Show(*this, specialParticles, true, "specialParticles");
  Invoke("BackToDefault", kEffectTime);
  Invoke("OnEffectButton", kButtonLock);
}

void JetEffectsController::BackToDefault() {
  if (engine::Animator* a = anim.Get()) a->SetInteger("Effect", 0);
  Show(*this, damage, false, "damage");
  Show(*this, specialParticles, false, "specialParticles");
}

void JetEffectsController::OnEffectButton() { Lock(effectButton, false); }
engine::Sequence JetEffectsController::StartShooting() {
  // Five volleys at about 0.2, 0.3, 0.4, 0.5 and 0.6 s, all before BackToDefault at 1.5 s.
  return Burst(*this, wl, guns, {0.2f, 0.1f, 0.1f, 0.1f, 0.1f});
}

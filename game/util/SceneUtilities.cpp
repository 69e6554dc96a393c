/*
 * Registers small per-object components and gives them their behaviour. The two switch-off
 * components pass a method name to Invoke when their object is enabled, and the delayed call
 * deactivates that object. animationchecker and TexRepeat look up what they drive once in Start,
 * warn if it is missing, and then skip their work in Update.
 */
#include "game/util/SceneUtilities.h"

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

IRON_CLASS(DestroyAfterTime) { c.Op("FalseIt", &DestroyAfterTime::FalseIt); }
IRON_CLASS(FalseThis) {
  c.Op("FalseIt", &FalseThis::FalseIt);
  c.Field("delay", &FalseThis::delay);
}
IRON_CLASS(DestroyDelay) { c.Field("delay", &DestroyDelay::delay); }
IRON_CLASS(animationchecker) {
  c.Field("speed", &animationchecker::speed);
  c.Field("anim", &animationchecker::anim);
}
IRON_CLASS(TexRepeat) { c.Field("speed", &TexRepeat::speed); }
IRON_CLASS(Rotate) {}
IRON_CLASS(Lookat) { c.Field("player", &Lookat::player); }
IRON_CLASS(Takingvalues) {}
IRON_CLASS(ObjectSpawner) {}
IRON_CLASS(GetNozzle) { c.Field("nozzle", &GetNozzle::nozzle); }

// Switched off, not destroyed: enabling the object again starts the countdown again.
void DestroyAfterTime::OnEnable() { Invoke("FalseIt", kDelay); }
void DestroyAfterTime::FalseIt() { gameObject().SetActive(false); }

void FalseThis::OnEnable() { Invoke("FalseIt", delay); }
void FalseThis::FalseIt() { gameObject().SetActive(false); }

void DestroyDelay::Start() { engine::Destroy(gameObject(), delay); }

// Overwrites whatever `anim` held before with the Animator found on this object.
void animationchecker::Start() {
  anim = GetComponent<engine::Animator>();
  if (!anim)
    engine::log::Warning("animationchecker on '", gameObject().name(), "': no Animator on the object");
}

void animationchecker::Update() {
  engine::Animator* a = anim.Get();
  if (!a) return;
  switch (speed) {
    case 0:
      a->SetFloat("runspeed", 0);
      break;
    case 1:
      a->SetFloat("runspeed", 1);
      break;
    case 2:
      a->SetFloat("runspeed", -1);
      break;
    default:
      break;  // any other value leaves the parameter alone
  }
}

void TexRepeat::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>())
    mat = renderer->material();
  else
    engine::log::Warning("TexRepeat on '", gameObject().name(), "': no renderer to scroll");
}

void TexRepeat::Update() {
  // The offset comes from the clock and not from a running sum, so uneven frames add no drift:
  // speed 0.5 at time 10 gives 5.
  if (mat) mat->SetTextureOffset("_MainTex", {speed * engine::Time::time(), 0});
}

void Rotate::Update() { transform().Rotate({0, 0, kStep}); }

void Lookat::Update() {
  // The target is read again each frame; without one the object keeps its last rotation.
  if (engine::GameObject* target = player.Get()) transform().LookAt(target->transform().position());
}

/*
 * Sorts what enters the trigger by tag into health or money and ignores the rest. Collect has the
 * pickup hide itself through ForPowerUps, credits hit points or stored coins, then plays the
 * particles, text and sound. A pickup without ForPowerUps still gives its reward.
 */
#include "game/level/ForGetHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "game/level/AuthoredRef.h"
#include "game/level/ForPowerUps.h"
#include "game/level/GamePlayController.h"
#include "game/progress/Progress.h"

IRON_CLASS(ForGetHealth) {
  c.Field("dm", &ForGetHealth::dm);
  c.Field("healthPickUpText", &ForGetHealth::healthPickUpText);
  c.Field("moneyPickUpText", &ForGetHealth::moneyPickUpText);
}

void ForGetHealth::OnTriggerEnter(engine::Collider& other) { Collect(other.gameObject()); }

void ForGetHealth::Collect(engine::GameObject& pickup) {
  const bool health = pickup.CompareTag("Health");
  if (!health && !pickup.CompareTag("Money")) return;

  if (ForPowerUps* power = pickup.GetComponent<ForPowerUps>())
    power->PickIt();
  else
    engine::log::Warning("ForGetHealth on '", gameObject().name(), "': pickup '", pickup.name(),
                         "' has no ForPowerUps; it stays in place");

  if (health) {
    if (DamageManager* damage = authored::Need(dm, *this, "dm", warnedDm_)) {
      // The cap is fixed, whatever the form started with.
      damage->HP += kHealthGain;
      // With 95 HP the gain makes 105, which is cut to 100.
      if (damage->HP > kHealthCap) damage->HP = kHealthCap;
    }
  } else {
    // Money goes straight to the stored coins and does not touch the level's score.
    engine::PlayerPrefs::AddInt(progress::kCoins, kMoneyGain);
  }
  for (const auto& p : powerUpParticles)
    if (engine::ParticleSystem* ps = p.Get()) ps->Play();
  if (health)
    Celebrate(healthPickUpText, "healthPickUpText", warnedHealthText_);
  else
    Celebrate(moneyPickUpText, "moneyPickUpText", warnedMoneyText_);
  // The sound plays on the level controller's source, and is skipped silently if the controller,
  // source or clip is missing.
  if (GamePlayController* gc = GamePlayController::instance.Get())
    if (engine::AudioSource* source = gc->soundSource.Get())
      if (gc->itemSound) source->PlayOneShot(gc->itemSound);
}

// The caller passes a separate flag for each text, so their warnings are tracked apart.
void ForGetHealth::Celebrate(const engine::Ref<engine::GameObject>& text, const char* field, bool& warned) {
  if (engine::GameObject* g = authored::Need(text, *this, field, warned)) g->SetActive(true);
}

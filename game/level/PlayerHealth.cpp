/*
 * Start fills the health and arms a one-time flag; Update then redraws the bar each frame and runs
 * the death effect once health is at or below zero. Nothing here lowers currentHealth, so damage
 * has to be written into the field from outside.
 */
#include "game/level/PlayerHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

IRON_CLASS(PlayerHealth) {
  c.Field("maxHealth", &PlayerHealth::maxHealth);
  c.Field("currentHealth", &PlayerHealth::currentHealth);
  c.Field("healthProgress", &PlayerHealth::healthProgress);
  c.Field("audioSource", &PlayerHealth::audioSource);
  c.Field("deathSound", &PlayerHealth::deathSound);
  c.Field("particles", &PlayerHealth::particles);
  c.Field("explode", &PlayerHealth::explode);
  c.Field("playerDead", &PlayerHealth::playerDead);
}

void PlayerHealth::Start() {
  explode = true;
  playerDead = false;
  currentHealth = maxHealth;
  // A source on this object replaces the reference set beforehand; without one, that reference
  // stays in use.
  if (auto* source = GetComponent<engine::AudioSource>()) audioSource = source;
}

void PlayerHealth::Update() {
  if (engine::Image* bar = healthProgress.Get()) bar->SetFillAmount(currentHealth / kBarFull);
  if (currentHealth <= 0 && explode) {
    if (engine::AudioSource* source = audioSource.Get(); source && deathSound)
      source->PlayOneShot(deathSound);
    if (particles.IsSet())
      engine::Instantiate(particles, transform().position(), transform().rotation());
    else
      engine::log::Warning("PlayerHealth on '", gameObject().name(), "': no particles to spawn at death");
    // Disarmed whether or not the sound and particles were there, so a missing template is warned
    // about once and not on every later frame.
    explode = false;
    playerDead = true;
  }
}

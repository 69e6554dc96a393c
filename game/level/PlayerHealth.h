// A self-contained health display with a one-time death effect. The level's failure on the
// player's death comes from DamageManager, not from here.
//   maxHealth       starting health
//   currentHealth   current health
//   healthProgress  fill shows currentHealth out of 100; optional
//   deathSound      played once at death
//   particles       spawned once at death
//   playerDead      the death effect has happened
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

class PlayerHealth : public engine::Component {
  IRON_COMPONENT(PlayerHealth, engine::Component)

 public:
  // The bar is scaled to a fixed 100, whatever maxHealth is.
  static constexpr float kBarFull = 100;

  float maxHealth = 100;
  float currentHealth = 0;
  engine::Ref<engine::Image> healthProgress;

 private:
  engine::Ref<engine::AudioSource> audioSource;

 public:
  engine::AudioClipPtr deathSound;
  engine::TemplateRef particles;

 private:
  bool explode = false;

 public:
  bool playerDead = false;

  void Start() override;
  void Update() override;
};

// On the gameplay scene: while a full-screen advert covers it, play stands still as under the pause
// dialog (time stops, the enemies wait, no key, stick or finger reaches the forms; the advert
// itself pauses the sound), and goes on as it was the moment the advert closes.
#pragma once

#include "engine/core/Component.h"

class AdvertPause : public engine::Component {
  IRON_COMPONENT(AdvertPause, engine::Component)

 public:
  void Update() override;
  void OnDisable() override;

 private:
  bool holding_ = false;
  float timeScale_ = 1;  // what the advert stopped
};

// The main menu: play, quit (with its question panel), the store and privacy links, the coin
// display and two five-step bars, the master volume and the sound level.
//   exitPanel     the panel that asks whether to quit (authored)
//   coinsText     shows "Coins" (authored)
//   soundSource   plays the click (authored); buttonSound: the click (authored)
//   volumeBars    five bar segments of the master volume (authored)
//   volumeBars2   five bar segments of the sound level (authored)
//   soundCounter  the sound level shown by volumeBars2, 0..1; 1 each time the menu starts
//   rateUsUrl, moreAppsUrl, privacyUrl   the game's store page, the studio's page and the
//                 privacy-policy page (settings of the build)
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class MenuController : public engine::Component {
  IRON_COMPONENT(MenuController, engine::Component)

 public:
  static constexpr float kStep = 0.2f;

  engine::Ref<engine::GameObject> exitPanel;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::AudioSource> soundSource;
  engine::AudioClipPtr buttonSound;
  std::vector<engine::Ref<engine::GameObject>> volumeBars;
  std::vector<engine::Ref<engine::GameObject>> volumeBars2;
  float soundCounter = 1;
  std::string rateUsUrl, moreAppsUrl, privacyUrl;

  void Start() override;

  void Play();
  void Exit();
  void ExitNo();
  void ExitYes();
  void RateUs();
  void MoreApps();
  void Privacy();
  void VolumePlus();
  void VolumeMinus();
  void SoundPlus();
  void SoundMinus();
  void PlayButtonSound();
  // Shows the stored "Coins".
  void ShowCoins();

  // One step of 0.2 up or down from `level`, kept inside 0..1 and on the 0.2 grid.
  static float Step(float level, int direction);
  // Bars of a five-step set that show `level`.
  static int LitBars(float level);

 private:
  void RefreshBars(std::vector<engine::Ref<engine::GameObject>>& bars, float level, const char* which);
};

// The three tier pickers: stand-alone lists of six level buttons, each opened as far as its own
// progress key ("Tank1", "Tank2", "Tank3", kept in 1..5) says, that load a city scene by name
// with a fixed CurrLevelIndex per button (counted from 0). The first two load "The City 1" in the
// background behind a bar that fills in 20 seconds; the third loads "The City 3" at once.
//   loading        the loading overlay
//   buttonSound    the click, played on the picker's own audio source
//   levelOpen      how many buttons are open, 1..5
//   levelsContent  the six level buttons; each has a Button, a TweenScale and, as its first
//                  child, its lock icon
//   loadingbar     the loading bar, 0..1 (first two pickers)
//   loadingText    the loading percentage (first two pickers)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// What sets the three pickers apart.
struct TierRules {
  const char* key;
  const char* logPrefix;
  bool pulsesNewest;
  std::array<int32_t, 6> levelIndex;  // CurrLevelIndex of buttons 1..6
  const char* city;
  bool loadsInBackground;
  int32_t backScene;  // build index the back button loads; -1: the previous one
};

class TierPicker : public engine::Component {
  IRON_COMPONENT(TierPicker, engine::Component)

 public:
  engine::Ref<engine::GameObject> loading;
  engine::AudioClipPtr buttonSound;
  int32_t levelOpen = 0;
  std::vector<engine::Ref<engine::GameObject>> levelsContent;
  engine::Ref<engine::Slider> loadingbar;
  engine::Ref<engine::Text> loadingText;

  void Start() override;
  void Update() override;

  void OnBtnLevel1() { OnLevel(1); }
  void OnBtnLevel2() { OnLevel(2); }
  void OnBtnLevel3() { OnLevel(3); }
  void OnBtnLevel4() { OnLevel(4); }
  void OnBtnLevel5() { OnLevel(5); }
  void OnBtnLevel6() { OnLevel(6); }
  void OnBtnBack();
  virtual void OnLoading();

 protected:
  explicit TierPicker(const TierRules& rules) : rules_(rules) {}
  void Click();
  // The named city's build index, or -1 after one clear log line (and the overlay goes down).
  int CityIndex();
  const TierRules& rules_;

 private:
  void OnLevel(int k);
  engine::Sequence LoadCity();
};

class MissionOneSelection : public TierPicker {
  IRON_COMPONENT(MissionOneSelection, TierPicker)

 public:
  MissionOneSelection();
};

class MissionTwoSelection : public TierPicker {
  IRON_COMPONENT(MissionTwoSelection, TierPicker)

 public:
  MissionTwoSelection();
};

class MissionThreeSelection : public TierPicker {
  IRON_COMPONENT(MissionThreeSelection, TierPicker)

 public:
  MissionThreeSelection();
  void OnLoading() override;
};

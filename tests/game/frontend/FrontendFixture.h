// Small selection and garage scenes with just the objects the front-end components talk to, in a
// build list shaped like the game's: 0 splash, 1 menu, 2 selection, 3 garage, 4 gameplay, then
// "The City 1" and "The City 3" (empty markers except 2 and 3).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/frontend/LevelSelectionController.h"
#include "game/frontend/MissionSelection.h"
#include "game/frontend/ModeSelectionController.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/SnakeSelection.h"
#include "packages/tween/TweenScale.h"

namespace frontendtest {

inline constexpr const char* kClick = "click";
inline constexpr const char* kRoboVoice = "roboVoice";

enum class GarageKind { Selection, Snake };

struct FrontendSetup {
  bool withAds = true;
  bool withCities = true;            // the build list holds "The City 1" and "The City 3"
  bool selectionIsLast = false;      // the build list ends at the selection scene
  float backgroundLoadSeconds = 0.25f;
  GarageKind garage = GarageKind::Selection;
  // Which tier picker the selection scene carries on "Tiers" (0: none, 1..3).
  int tierPicker = 0;
};

struct SelectionRig {
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<ModeSelectionController> mode;
  engine::Ref<LevelSelectionController> level;
  engine::Ref<engine::GameObject> modePanel, levelPanel, loading;
  engine::Ref<engine::Text> coins, percent;
  engine::Ref<TierPicker> tiers;
  engine::Ref<engine::AudioSource> tierAudio;
  engine::Ref<engine::Slider> bar;
  engine::Ref<engine::Text> barText;
  engine::Ref<engine::GameObject> tierLoading;
};

struct GarageRig {
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<RobotGarage> garage;
  engine::Ref<engine::GameObject> buy, select, lowCash;
  engine::Ref<engine::Text> cash, price;
};

class FrontendTest : public ::testing::Test {
 public:
  FrontendTest() : FrontendTest(FrontendSetup{}) {}
  explicit FrontendTest(const FrontendSetup& setup);

  // Loads the selection (2) or garage (3) scene and runs its first frame.
  void LoadSelection();
  void LoadGarage();
  int ActiveScene() { return h.engine().activeScene().buildIndex; }
  std::string ActiveName() { return h.engine().activeScene().name; }
  int Clicks(const engine::Ref<engine::AudioSource>& source, const std::string& clip = kClick);
  int AdRequests() { return ADManager::instance ? ADManager::instance->interstitialRequests : 0; }
  bool Warned(const std::string& text);

  engine::GameObject& ModeButton(int n) { return *rigS.mode->modeBtns[static_cast<size_t>(n - 1)]; }
  engine::GameObject& LevelButton(int n) { return *rigS.level->levelBtns[static_cast<size_t>(n - 1)]; }
  static bool Usable(engine::GameObject& button) {
    return button.GetComponent<engine::Button>()->interactable();
  }
  static bool Pulsing(engine::GameObject& button) {
    return button.GetComponent<packages::tween::TweenScale>()->enabled();
  }
  static bool Glowing(engine::GameObject& button) {
    return button.transform().Find("Glow")->gameObject().activeSelf();
  }

  FrontendSetup setup;
  engine::test::Harness h;
  SelectionRig rigS;
  GarageRig rigG;
};

}  // namespace frontendtest

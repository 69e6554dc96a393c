// The splash and the main menu as a player meets them: consent on the first launch only, the
// main menu after its delay, and a full-screen advert at every moment that asks for one, with
// the primary SDK loaded, still loading, and both SDKs failing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "content/scenes/SceneTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Template.h"
#include "game/ads/ADManager.h"
#include "game/progress/GameDialogs.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/FallbackAds.h"
#include "packages/ads/HouseAdvert.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace scenetest {
namespace {

using packages::ads::AdSettings;
using packages::ads::HouseAdvert;

TEST_F(SceneTest, TheFirstLaunchShowsConsentAndStaysUntilAccepted) {
  Load(0);
  EXPECT_TRUE(Active("Consent"));
  EXPECT_EQ(h.Key("Consent"), 1);  // remembered at once, accepted or not
  h.Seconds(10);
  EXPECT_EQ(ActiveScene(), 0);
  ASSERT_TRUE(h.Press("AcceptButton"));
  EXPECT_FALSE(Active("Consent"));
  h.Seconds(3.9);
  EXPECT_EQ(ActiveScene(), 0);
  h.Seconds(0.2);
  EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(SceneTest, LaterLaunchesSkipConsentAndReachTheMenuFourSecondsAfterTheSplash) {
  h.SetKey("Consent", 1);
  h.LoadScene(0);
  h.Frames(1);
  EXPECT_FALSE(Active("Consent"));
  h.Seconds(3.9);
  EXPECT_EQ(ActiveScene(), 0);
  h.Seconds(0.2);
  EXPECT_EQ(ActiveScene(), 1);
  EXPECT_EQ(TextOf("CoinsText"), "0");
}

TEST_F(SceneTest, TheMainMenuPaysTheDailyRewardOnceADay) {
  packages::dailyrewards::DailyRewards::dayClock = [] { return 21000; };
  Load(0);
  Load(1);
  ASSERT_TRUE(h.Press("DailyRewardButton"));
  EXPECT_TRUE(Active("Calendar"));
  ASSERT_TRUE(h.Press("ClaimButton"));
  EXPECT_EQ(h.Key("Coins"), 100);
  EXPECT_EQ(TextOf("CoinsText"), "100");
  EXPECT_TRUE(Active("RewardPanel"));
  h.Frames(1);
  EXPECT_TRUE(Active("RewardText"));  // shown as the panel first runs
  EXPECT_EQ(TextOf("RewardText"), "You got 100 Coins!");
  EXPECT_FALSE(h.Press("ClaimButton"));  // greyed out until tomorrow
  EXPECT_FALSE(Active("RewardCross"));
  h.Seconds(8.1);
  EXPECT_TRUE(Active("RewardCross"));
  packages::dailyrewards::DailyRewards::dayClock = nullptr;
}

// A moment of the game that asks for a full-screen advert: what to load, the press, and the
// caller's own effect that must happen whatever the adverts do.
enum class Network { PrimaryLoaded, PrimaryLoading, BothFailing };
class AdMoments;
struct Moment {
  const char* what;
  std::function<void(AdMoments&)> arrange;
  std::function<void(AdMoments&)> act;
  std::function<bool(AdMoments&)> effect;
  // Requests the moment makes: the next button's scene opens on the level panel, whose switch
  // from the mode panel asks again (one advert is shown; the second request finds one up).
  int requests = 1;
};

class AdMoments : public SceneTest, public ::testing::WithParamInterface<std::tuple<int, Network>> {
 public:
  static const std::vector<Moment>& Moments();
  bool In(int scene) { return ActiveScene() == scene; }
  bool Shown(std::string_view path) { return Active(path); }
  void Open(int scene) { Load(scene); }
  void OpenLevel(int level) { LoadGameplay(level); }
  bool Press(std::string_view path) { return h.Press(path); }
  using SceneTest::Object;
};

GameDialogs& Dialogs() { return *engine::FindObjectOfType<GameDialogs>(); }

const std::vector<Moment>& AdMoments::Moments() {
  static const std::vector<Moment> moments = {
      {"splash accept", [](AdMoments&) {}, [](AdMoments& t) { t.Press("StartButton"); },
       [](AdMoments& t) { return t.In(1); }},
      {"menu play", [](AdMoments& t) { t.Open(1); }, [](AdMoments& t) { t.Press("PlayButton"); },
       [](AdMoments& t) { return t.In(2); }},
      {"menu exit", [](AdMoments& t) { t.Open(1); }, [](AdMoments& t) { t.Press("ExitButton"); },
       [](AdMoments& t) { return t.Shown("ExitPanel"); }},
      {"reward panel (panelad)", [](AdMoments& t) { t.Open(1); },
       [](AdMoments& t) { t.Object("RewardPanel").SetActive(true); },
       [](AdMoments& t) { return t.Shown("RewardPanel"); }},
      {"results main menu", [](AdMoments& t) { t.OpenLevel(2); }, [](AdMoments&) { Dialogs().Btn_Main(); },
       [](AdMoments& t) { return t.In(1); }},
      {"results next", [](AdMoments& t) { t.OpenLevel(2); }, [](AdMoments&) { Dialogs().Btn_Next(); },
       [](AdMoments& t) { return t.In(2); }, 2},
      {"end of the opening cut scene", [](AdMoments& t) { t.OpenLevel(1); },
       [](AdMoments&) { GamePlayController::instance->skippp(); },
       [](AdMoments& t) { return !t.Shown("Cutscene"); }},
      {"mode panel next", [](AdMoments& t) { t.Open(2); }, [](AdMoments& t) { t.Press("NextButton"); },
       [](AdMoments& t) { return t.Shown("LevelPanel") && !t.Shown("ModePanel"); }},
      // The level panel is opened by hand here: its own way in asks for an advert first.
      {"level panel play",
       [](AdMoments& t) {
         t.Open(2);
         t.Object("ModePanel").SetActive(false);
         t.Object("LevelPanel").SetActive(true);
       },
       [](AdMoments& t) { t.Press("PlayButton"); }, [](AdMoments& t) { return t.Shown("Loading"); }},
      {"garage select", [](AdMoments& t) { t.Open(3); }, [](AdMoments& t) { t.Press("SelectButton"); },
       [](AdMoments& t) { return t.In(kGameplay); }},
  };
  return moments;
}

TEST_P(AdMoments, TheCallersEffectHappensAndTheAdvertIsWhatTheNetworkHas) {
  const auto [index, network] = GetParam();
  const Moment& m = Moments()[static_cast<size_t>(index)];
  SCOPED_TRACE(m.what);
  AdSettings::primary.loadSeconds = network == Network::PrimaryLoaded ? 0 : 60;
  AdSettings::fallback.loadSeconds = network == Network::PrimaryLoading ? 0 : 60;
  AdSettings::primary.failLoads = AdSettings::fallback.failLoads = network == Network::BothFailing;
  Load(0);  // the ad manager comes with the splash
  ASSERT_TRUE(ADManager::instance);
  // Every moment of the placements table asks; the frequency cap that may turn one down is
  // tested on its own.
  ADManager::instance->frequencyCap = false;
  m.arrange(*this);
  const int requests = ADManager::instance->interstitialRequests;
  const int primaryShows = packages::ads::primary::stats().shows;
  const int fallbackShows = packages::ads::fallback::Advertisement::shows();
  m.act(*this);
  h.Frames(2);
  EXPECT_TRUE(m.effect(*this));
  EXPECT_EQ(ADManager::instance->interstitialRequests, requests + m.requests);
  EXPECT_EQ(packages::ads::primary::stats().shows - primaryShows, network == Network::PrimaryLoaded ? 1 : 0);
  EXPECT_EQ(packages::ads::fallback::Advertisement::shows() - fallbackShows,
            network == Network::PrimaryLoading ? 1 : 0);
  EXPECT_EQ(HouseAdvert::shownCount(), network == Network::BothFailing ? 0 : 1);
  EXPECT_EQ(engine::AudioListener::silenced(), network != Network::BothFailing);
}

INSTANTIATE_TEST_SUITE_P(Table, AdMoments,
                         ::testing::Combine(::testing::Range(0, 10),
                                            ::testing::Values(Network::PrimaryLoaded, Network::PrimaryLoading,
                                                              Network::BothFailing)));

TEST_F(SceneTest, TheTopBannersStayThroughTheWholeChain) {
  Load(0);
  h.Seconds(1.2);
  for (int scene : {1, 2, 3, kGameplay, 1}) {
    Load(scene);
    ASSERT_TRUE(ADManager::instance);
    EXPECT_TRUE(ADManager::instance->Top_LeftbannerView->visible()) << scene;
    EXPECT_TRUE(ADManager::instance->Top_RightbannerView->visible()) << scene;
  }
}

TEST_F(SceneTest, TheDroneViewBuildsAndRunsWithoutComplaint) {
  const int drone = h.engine().BuildIndexOf("_Drone_VR");
  ASSERT_GE(drone, 0);
  Load(drone);
  h.Seconds(1);
  EXPECT_EQ(ActiveScene(), drone);
  EXPECT_EQ(engine::FindGameObjectsWithTag("MainCamera").size(), 1u);
  EXPECT_EQ(engine::FindGameObjectsWithTag("Respawn").size(), 1u);
  EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty()) << Lines(engine::LogLevel::Warning).front();
}

}  // namespace
}  // namespace scenetest

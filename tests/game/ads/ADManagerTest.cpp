// The ad manager against the two SDK stand-ins: which unit each request uses, the interstitial's
// two tries, full-screen requests with the primary loaded, loading and failing, rewarded videos
// on both SDKs, banners and their fallback, one manager per run.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"
#include "game/ads/FallbackBanner.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/FallbackAds.h"
#include "packages/ads/HouseAdvert.h"

namespace {

using engine::GameObject;
using packages::ads::AdSettings;
using packages::ads::HouseAdvert;
namespace primary = packages::ads::primary;
namespace fallback = packages::ads::fallback;

// Holds a harness and one ad manager with made-up unit ids. A test sets the latencies and failures
// in AdSettings before calling Build, because the manager makes its first banner and interstitial
// requests while Build runs.
class Ads : public ::testing::Test {
 protected:
  // Gives each unit field its own short word, so a failed comparison names the field that was used
  // by mistake.
  void Build(bool testAds = false) {
    // testAds is captured by value so that the scene function doesn't depend on this call's
    // parameter; the rest is reached through the fixture itself.
    h.Fixture([&, testAds] {
      GameObject& g = GameObject::Create("ADManager");
      auto& ads = g.AddComponent<ADManager>();
      ads.enableTestAds = testAds;
      ads.fallbackGameId = "game-1";
      ads.leftBannerId = "left";
      ads.rightBannerId = "right";
      ads.smartBannerId = "smart";
      ads.intersitialId1 = "inter1";
      ads.intersitialId2 = "inter2";
      ads.videoId = "video";
      ads.nativeId = "native";
      g.AddComponent<FallbackBanner>()._androidAdUnitId = "banner";
      manager = &ads;
    });
    // The ids are filled in after AddComponent, and the frame then lets the manager start with
    // them in place.
    h.Frames(1);
  }
  // Closes the advert on screen once its close button is up, as the player would.
  void CloseAdvert() {
    // Waits up to 600 frames because Press returns false while the close button is hidden. A
    // failed ASSERT leaves this helper, not the calling test, so the test's next checks still run.
    HouseAdvert* advert = engine::FindObjectOfType<HouseAdvert>();
    ASSERT_NE(advert, nullptr);
    ASSERT_TRUE(h.FramesUntil([&] { return advert->closeButton->activeInHierarchy(); }, 600));
    ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
    h.Frames(1);
  }

  engine::test::Harness h;
  engine::Ref<ADManager> manager;
};

// The unit expected for each kind of request, in one mode of the manager.
struct UnitCase {
  bool testAds;
  const char* left;
  const char* inter1;
  const char* inter2;
  const char* video;
  const char* native;
};
// GoogleTest prints a parameter through this operator, so failures name the case instead of
// dumping its bytes.
std::ostream& operator<<(std::ostream& o, const UnitCase& c) { return o << (c.testAds ? "test ads" : "own units"); }
// WithParamInterface adds the parameter without a second Test base, which the fixture already
// brings in.
class Units : public Ads, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(Units, EveryRequestUsesTheUnitOfItsKind) {
  const UnitCase& c = GetParam();
  AdSettings::primary.loadSeconds = 5;  // the first try is still loading: the second replaces it
  Build(c.testAds);
  EXPECT_EQ(manager->Top_LeftbannerView->adUnitId(), c.left);
  // With a five-second load the first try can't be ready when it is checked, so the second unit is
  // the one left in place.
  EXPECT_EQ(manager->interstitial1->adUnitId(), c.inter2);
  // The video has to be asked for here, as Build requests none.
  manager->RequestVideo();
  EXPECT_EQ(manager->videoad->adUnitId(), c.video);
  manager->ShowNativeBanner();
  EXPECT_EQ(ADManager::NativeBanner->adUnitId(), c.native);
  EXPECT_EQ(ADManager::NativeBanner->position(), primary::AdPosition::BottomRight);
  EXPECT_EQ(ADManager::NativeBanner->size().height, 250);
  // A first try that loads at once stays.
  AdSettings::primary.loadSeconds = 0;
  manager->RequestInterstitial1();
  EXPECT_EQ(manager->interstitial1->adUnitId(), c.inter1);
}

// With test ads both interstitial tries share one unit, so that row can't tell them apart; the row
// with own units does.
INSTANTIATE_TEST_SUITE_P(Table, Units,
                         ::testing::Values(UnitCase{false, "left", "inter1", "inter2", "video", "native"},
                                           UnitCase{true, primary::kTestBannerUnit, primary::kTestInterstitialUnit,
                                                    primary::kTestInterstitialUnit, primary::kTestRewardedUnit,
                                                    primary::kTestMediumRectangleUnit}));

enum class Network { PrimaryLoaded, PrimaryLoadingFallbackReady, PrimaryLoadingFallbackNot, BothFailing };
// The two counts say which SDK puts up an advert for a single request; both zero means that
// nothing appears.
struct FullScreenCase {
  const char* what;
  Network network;
  int primaryShows, fallbackShows;
};
std::ostream& operator<<(std::ostream& o, const FullScreenCase& c) { return o << c.what; }
class FullScreen : public Ads, public ::testing::WithParamInterface<FullScreenCase> {};

// A latency of 0 makes an SDK ready at once, and 30 seconds keeps it loading well past the
// request. In the primary-loaded case the fallback is held back, so the advert can come from one
// SDK alone. Call it before Build, which starts the first loads.
void Apply(Network n) {
  AdSettings::primary.loadSeconds = n == Network::PrimaryLoaded ? 0 : 30;
  AdSettings::fallback.loadSeconds = n == Network::PrimaryLoadingFallbackReady ? 0 : 30;
  AdSettings::primary.failLoads = AdSettings::fallback.failLoads = n == Network::BothFailing;
}

TEST_P(FullScreen, ARequestShowsWhatIsAvailablePausingTheSound) {
  const FullScreenCase& c = GetParam();
  Apply(c.network);
  Build();
  // Taken after Build, so that the difference counts just the request below.
  const int primaryBefore = primary::stats().shows;
  manager->ShowInterstitial();
  EXPECT_EQ(primary::stats().shows - primaryBefore, c.primaryShows);
  EXPECT_EQ(fallback::Advertisement::shows(), c.fallbackShows);
  const bool shown = c.primaryShows + c.fallbackShows > 0;
  EXPECT_EQ(HouseAdvert::shownCount(), shown ? 1 : 0);
  // Sound is silenced exactly when an advert is up; a request that shows nothing must leave the
  // game audible.
  EXPECT_EQ(engine::AudioListener::silenced(), shown);
  // The request is counted even when no advert could be shown.
  EXPECT_EQ(manager->interstitialRequests, 1);
  if (shown) {
    CloseAdvert();
    EXPECT_EQ(HouseAdvert::shownCount(), 0);
    EXPECT_FALSE(engine::AudioListener::silenced());
  }
}

// The last two rows expect the same zeros by different routes: one SDK pair is still loading, the
// other has failed.
INSTANTIATE_TEST_SUITE_P(
    Table, FullScreen,
    ::testing::Values(FullScreenCase{"primary loaded", Network::PrimaryLoaded, 1, 0},
                      FullScreenCase{"primary loading, fallback ready", Network::PrimaryLoadingFallbackReady, 0, 1},
                      FullScreenCase{"primary loading, fallback not ready", Network::PrimaryLoadingFallbackNot, 0, 0},
                      FullScreenCase{"both failing", Network::BothFailing, 0, 0}));

// The fallback fails, so whatever is shown comes from the primary. The first request falls inside
// its one-second load; the second comes 1.1 seconds later, longer than a full load even if one had
// begun at the first request.
TEST_F(Ads, ALoadingInterstitialShowsNothingAndTheNextRequestTriesAgain) {
  AdSettings::primary.loadSeconds = 1;
  AdSettings::fallback.failLoads = true;
  Build();
  manager->ShowInterstitial();
  EXPECT_EQ(primary::stats().shows, 0);
  h.Seconds(1.1);
  manager->ShowInterstitial();
  EXPECT_EQ(primary::stats().shows, 1);
}

TEST_F(Ads, TwoQuickRequestsShowAtMostOneAdvert) {
  AdSettings::primary.loadSeconds = 0.5f;
  AdSettings::fallback.loadSeconds = 0;  // ready: but never over an advert that is up
  Build();
  h.Seconds(0.6);
  manager->ShowInterstitial();  // the results dialog's next button
  h.Frames(1);
  // The replacement is still loading and the fallback is ready, the combination that shows the
  // fallback in the FullScreen table. Here the advert already on screen has to prevent it.
  manager->ShowInterstitial();  // the mode panel's switch to the level panel
  EXPECT_EQ(primary::stats().shows, 1);
  EXPECT_EQ(fallback::Advertisement::shows(), 0);
  EXPECT_EQ(HouseAdvert::shownCount(), 1);
  EXPECT_FALSE(manager->interstitial1->IsLoaded());  // replaced at once by a new request
  // Once it is closed, the next request shows the replacement.
  CloseAdvert();
  manager->ShowInterstitial();
  EXPECT_EQ(primary::stats().shows, 2);
  EXPECT_EQ(HouseAdvert::shownCount(), 1);
}

// Starting one below the maximum, the first request reaches INT32_MAX and the next two must leave
// it there. A plain increment would overflow a signed integer, which is undefined behaviour.
TEST_F(Ads, TheRequestCounterSaturates) {
  Build();
  manager->interstitialRequests = INT32_MAX - 1;
  manager->ShowInterstitial();
  manager->ShowInterstitial();
  manager->ShowInterstitial();
  EXPECT_EQ(manager->interstitialRequests, INT32_MAX);
}

TEST_F(Ads, AnAdvertOutlivesTheSceneLoadItsCallerStarted) {
  AdSettings::primary.loadSeconds = 0;
  Build();
  engine::AudioListener::SetPause(false);
  h.Fixture([] {});  // the caller's scene change, after the request
  manager->ShowInterstitial();
  h.Frames(2);
  EXPECT_EQ(HouseAdvert::shownCount(), 1);
  // The new scene builds nothing, so a live instance must be the manager from the earlier Build.
  EXPECT_TRUE(ADManager::instance);
  CloseAdvert();
  EXPECT_FALSE(engine::AudioListener::silenced());
}

// With the time scale at 0 the close button must still appear after about three seconds, so the
// countdown can't depend on scaled time. Otherwise a player could not leave an advert shown over a
// stopped level.
TEST_F(Ads, TheCountdownRunsOverAStoppedLevel) {
  AdSettings::primary.loadSeconds = 0;
  Build();
  engine::Time::SetTimeScale(0);  // the results dialogs stop the level before asking
  manager->ShowInterstitial();
  HouseAdvert* advert = engine::FindObjectOfType<HouseAdvert>();
  ASSERT_NE(advert, nullptr);
  EXPECT_FALSE(advert->closeButton->activeSelf());
  // A hidden button can't be pressed, so the advert can't be closed early.
  EXPECT_FALSE(h.Press("HouseAdvert/Card/Close"));
  h.Seconds(3.1);
  EXPECT_TRUE(advert->closeButton->activeSelf());
  EXPECT_TRUE(h.Press("HouseAdvert/Card/Close"));
  h.Frames(1);
  EXPECT_EQ(HouseAdvert::shownCount(), 0);
  engine::Time::SetTimeScale(1);
}

// Checks the pause flag itself: closing an advert must give back the state it found, not simply
// switch the sound on.
TEST_F(Ads, SoundPausedBeforeTheAdvertStaysPausedAfterIt) {
  AdSettings::primary.loadSeconds = 0;
  Build();
  engine::AudioListener::SetPause(true);
  manager->ShowInterstitial();
  CloseAdvert();
  EXPECT_TRUE(engine::AudioListener::pause());
}

// An empty logLine means that the case expects no particular message.
struct RewardCase {
  const char* what;
  bool fallbackReady;
  bool watchToTheEnd;
  int32_t scoreAfter;
  const char* logLine;
};
std::ostream& operator<<(std::ostream& o, const RewardCase& c) { return o << c.what; }
class Rewarded : public Ads, public ::testing::WithParamInterface<RewardCase> {};

// The primary video is loaded in each case, so a ready fallback shows that it is preferred. The
// score starts at 100: a paid video gives 100 + 500 = 600, and a skipped fallback video leaves
// 100.
TEST_P(Rewarded, PaysFiveHundredIntoScoreAsEachSdkSays) {
  const RewardCase& c = GetParam();
  AdSettings::primary.loadSeconds = 0;
  AdSettings::fallback.loadSeconds = c.fallbackReady ? 0 : 30;
  AdSettings::primary.videoSeconds = AdSettings::fallback.videoSeconds = 2;
  h.SetKey("Score", 100);
  Build();
  manager->RequestVideo();
  // Drops the lines logged during Build, so a match below comes from this video.
  engine::log::ClearRecent();
  manager->ShowRewardedAd();
  HouseAdvert* advert = engine::FindObjectOfType<HouseAdvert>();
  ASSERT_NE(advert, nullptr);
  // The videos last two seconds, so 2.1 passes the end; without the wait the press counts as a
  // skip.
  if (c.watchToTheEnd) h.Seconds(2.1);
  ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
  h.Frames(1);
  EXPECT_EQ(h.Key("Score"), c.scoreAfter);
  // Tests the first character, so an empty string skips the check.
  if (*c.logLine) {
    EXPECT_TRUE(engine::log::Contains(c.logLine));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rewarded,
    ::testing::Values(RewardCase{"fallback video watched", true, true, 600, ""},
                      RewardCase{"fallback video skipped", true, false, 100,
                                 "The ad was skipped before reaching the end."},
                      // The primary pays as the video starts, however it ends.
                      RewardCase{"primary video skipped", false, false, 600, ""}));

// showv is set by the show and cleared a frame later, by which time a new video object has taken
// the old one's place. Loading takes no time here, so the new video is held back by the one on
// screen, not by latency.
TEST_F(Ads, AShownPrimaryVideoIsRequestedAgain) {
  AdSettings::primary.loadSeconds = 0;
  AdSettings::fallback.failLoads = true;
  Build();
  manager->RequestVideo();
  auto first = manager->videoad;
  manager->ShowRewardedAd();
  EXPECT_TRUE(manager->showv);
  h.Frames(1);
  EXPECT_FALSE(manager->showv);
  EXPECT_NE(manager->videoad, first);
  EXPECT_FALSE(manager->videoad->IsLoaded());  // waits while the video is on the screen
  ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
  EXPECT_TRUE(manager->videoad->IsLoaded());
}

// Neither source has a video: the fallback's loads fail and the primary was not asked. The score
// key, not set by the test, still reads 0.
TEST_F(Ads, NoVideoAnywhereShowsNothingAndPaysNothing) {
  AdSettings::fallback.failLoads = true;
  Build();
  manager->ShowRewardedAd();  // nothing requested the primary video yet
  EXPECT_EQ(HouseAdvert::shownCount(), 0);
  EXPECT_EQ(h.Key("Score"), 0);
}

// topShown covers the left and right banners together, since they are expected to appear or stay
// away as a pair.
struct BannerCase {
  const char* what;
  bool primaryFails, fallbackFails;
  bool topShown, fallbackShown;
};
std::ostream& operator<<(std::ostream& o, const BannerCase& c) { return o << c.what; }
class Banners : public Ads, public ::testing::WithParamInterface<BannerCase> {};

// The fallback banner appears when the primary fails, and not beside working top banners although
// it could load. When both fail nothing is shown and the fallback's error is logged.
TEST_P(Banners, TheTopBannersOrTheFallbackBannerShowForTheRun) {
  const BannerCase& c = GetParam();
  AdSettings::primary.failLoads = c.primaryFails;
  AdSettings::fallback.failLoads = c.fallbackFails;
  engine::log::ClearRecent();
  Build();
  h.Seconds(1.2);  // both SDKs' default latency
  EXPECT_EQ(manager->Top_LeftbannerView->visible(), c.topShown);
  EXPECT_EQ(manager->Top_RightbannerView->visible(), c.topShown);
  EXPECT_EQ(fallback::Banner::isShown(), c.fallbackShown);
  if (c.fallbackFails) {
    EXPECT_TRUE(engine::log::Contains("Banner Error: Network error"));
  }
  // They stay through a scene load.
  h.Fixture([] {});
  h.Frames(1);
  EXPECT_EQ(manager->Top_LeftbannerView->visible(), c.topShown);
  EXPECT_EQ(fallback::Banner::isShown(), c.fallbackShown);
}

INSTANTIATE_TEST_SUITE_P(Table, Banners,
                         ::testing::Values(BannerCase{"primary loads", false, false, true, false},
                                           BannerCase{"primary fails", true, false, false, true},
                                           BannerCase{"both fail", true, true, false, false}));

// Needs no manager: a banner view is made directly over a full-screen button. If the banner took
// the touch, the click count would stay at 0.
TEST_F(Ads, ABannerLetsFingersThroughToTheControlsUnderIt) {
  engine::Ref<engine::Button> under;
  h.Fixture([&] {
    GameObject& canvas = GameObject::Create("Hud");
    canvas.AddComponent<engine::Canvas>();
    GameObject& g = GameObject::Create("Pause", &canvas.transform());
    auto& rect = g.AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the button over the whole canvas,
    // so it also lies under the banner.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    g.AddComponent<engine::Image>();
    under = &g.AddComponent<engine::Button>();
  });
  GameObject& banner = packages::ads::MakeBannerView("Banner", "Line", 320, 50, packages::ads::ScreenPosition::TopLeft);
  packages::ads::SetBannerShown(banner, true);
  h.Frames(1);
  const float top = static_cast<float>(engine::Screen::Current().height);
  // The point is 20 from the left and 10 below the top edge, within the 320 by 50 banner. Press
  // and release are in separate frames so that the button sees both.
  engine::Input::BeginTouch(0, {20, top - 10});  // inside the banner's strip
  h.Frames(1);
  engine::Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(under->clickCount(), 1);
}

// Hiding comes first on purpose: it must accept a missing banner and must not create one, which is
// why the view is still null afterwards.
TEST_F(Ads, HidingBannersThatNeverExistedDoesNothing) {
  Build();
  manager->HideSamrtBanner();
  manager->HideNative_Banner();
  manager->DestroyNative();
  EXPECT_EQ(manager->SmartbannerView, nullptr);
  manager->ShowSmartBanner();
  h.Seconds(1.2);
  EXPECT_TRUE(manager->SmartbannerView->visible());
  EXPECT_EQ(manager->SmartbannerView->size().width, 0);  // the screen's width
  manager->HideSamrtBanner();
  // The frame lets the removal take effect before the search by name; hiding takes the smart
  // banner's object out of the scene.
  h.Frames(1);
  EXPECT_EQ(engine::Find("Banner smart"), nullptr);
}

// The newcomer must give way, whole object included, because the first manager holds the loaded
// adverts and banners. Checking instance as well shows that it was not taken over in the meantime.
TEST_F(Ads, ASecondManagerRemovesItselfAndTheFirstStays) {
  Build();
  GameObject& extra = GameObject::Create("ADManager2");
  extra.AddComponent<ADManager>();
  h.Frames(2);
  EXPECT_EQ(ADManager::instance.Get(), manager.Get());
  EXPECT_EQ(engine::Find("ADManager2"), nullptr);
}

}  // namespace

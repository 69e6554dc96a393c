// The full-screen advert cap: the moments a request is answered with an advert or as "no fill",
// on a fresh install and later, in the menus, at a level's breaks and in play, and by the time
// since the last advert.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdvertCap.h"
#include "game/progress/GlobalScripts.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/HouseAdvert.h"
#include "packages/ads/PrimaryAds.h"
#include "tests/game/GameplayFixture.h"

namespace {

using engine::GameObject;
using packages::ads::AdSettings;
using packages::ads::HouseAdvert;

enum class Where { Menu, Briefing, InPlay, Results };
struct CapCase {
  const char* what;
  bool freshInstall;
  Where where;
  double sinceLast;  // seconds since the last advert went on screen; < 0: none shown this run
  bool capOn;
  bool shown;
};
std::ostream& operator<<(std::ostream& o, const CapCase& c) { return o << c.what; }

class Cap : public gametest::GameplayTest, public ::testing::WithParamInterface<CapCase> {
 protected:
  // The menus carry the ad manager, as the splash scene does; the level comes after.
  void InstallBuildList() {
    auto marker = [](int index) { return [index] { GameObject::Create("Scene" + std::to_string(index)); }; };
    h.engine().SetBuildList({{"Splash", marker(0)},
                             {"MainMenu",
                              [] {
                                if (ADManager::instance) return;
                                GameObject::Create("ADManager").AddComponent<ADManager>();
                              }},
                             {"Selection", marker(2)},
                             {"Garage", marker(3)},
                             {"Gameplay", [this] { BuildGameplayObjects(setup, rig); }}});
  }
  ADManager& Ads() { return *ADManager::instance.Get(); }
  void CloseAdvert() {
    HouseAdvert* advert = engine::FindObjectOfType<HouseAdvert>();
    ASSERT_NE(advert, nullptr);
    ASSERT_TRUE(h.FramesUntil([&] { return advert->closeButton->activeInHierarchy(); }, 600));
    ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
    h.Frames(1);
  }
};

TEST_P(Cap, ARequestIsShownOnlyAtABreakAndNotTooSoon) {
  const CapCase& c = GetParam();
  AdSettings::primary.loadSeconds = 0;
  AdSettings::fallback.noFill = true;
  if (!c.freshInstall) h.SetKey(kFirstLevelStartedKey, 1);
  InstallBuildList();
  h.LoadScene(1);
  h.Frames(1);
  ADManager& ads = Ads();
  ads.frequencyCap = c.capOn;
  ads.advertInterval = 90;
  if (c.sinceLast >= 0) {
    const float shownAt = engine::Time::unscaledTime();
    ads.ShowInterstitial();
    ASSERT_EQ(HouseAdvert::shownCount(), 1);
    CloseAdvert();
    h.Seconds(c.sinceLast - (engine::Time::unscaledTime() - shownAt) - 0.1);
  }
  if (c.where != Where::Menu) {
    GlobalScripts::CurrLevelIndex = 2;
    h.LoadScene(gametest::kGameplayScene);
    h.Frames(1);
    if (c.where == Where::Briefing) rig.cf2panel->SetActive(false);
    if (c.where == Where::Results) rig.dialogs->Dia_Failed();
    h.Frames(1);
  }
  const int shows = packages::ads::primary::stats().shows;
  engine::log::ClearRecent();
  ads.ShowInterstitial();
  EXPECT_EQ(packages::ads::primary::stats().shows - shows, c.shown ? 1 : 0);
  EXPECT_EQ(HouseAdvert::shownCount(), c.shown ? 1 : 0);
  if (!c.shown) {
    EXPECT_TRUE(engine::log::Contains("no fill (frequency cap"));
    // Turned down, the loaded advert stays for the next break.
    EXPECT_TRUE(ads.interstitial1 && ads.interstitial1->IsLoaded());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Cap,
    ::testing::Values(CapCase{"fresh install, menu", true, Where::Menu, -1, true, false},
                      CapCase{"fresh install, cap off", true, Where::Menu, -1, false, true},
                      CapCase{"later launch, menu", false, Where::Menu, -1, true, true},
                      CapCase{"in play", false, Where::InPlay, -1, true, false},
                      CapCase{"in play, cap off", false, Where::InPlay, -1, false, true},
                      CapCase{"level briefing", false, Where::Briefing, -1, true, true},
                      CapCase{"results dialog", false, Where::Results, -1, true, true},
                      CapCase{"fresh install, first level reached", true, Where::Results, -1, true, true},
                      CapCase{"30 s after the last", false, Where::Menu, 30, true, false},
                      CapCase{"89 s after the last", false, Where::Results, 89, true, false},
                      CapCase{"91 s after the last", false, Where::Menu, 91, true, true}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A level reached once is remembered: the next launch's menus may show adverts again.
TEST_F(Cap, ReachingALevelIsRememberedForLaterLaunches) {
  InstallBuildList();
  h.LoadScene(1);
  h.Frames(1);
  EXPECT_EQ(h.Key(kFirstLevelStartedKey), 0);
  GlobalScripts::CurrLevelIndex = 2;
  h.LoadScene(gametest::kGameplayScene);
  h.Frames(2);
  EXPECT_EQ(h.Key(kFirstLevelStartedKey), 1);
}

}  // namespace

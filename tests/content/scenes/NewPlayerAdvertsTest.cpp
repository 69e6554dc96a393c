// A new player's first session, from the first launch's splash through the menus and the garage
// to level 1 won (played by the bot through the player's controls) and NEXT on its results: the
// full-screen adverts it meets are few, and each is closed as a player would.
#include <gtest/gtest.h>

#include <sstream>

#include "content/autoplay/Autoplay.h"
#include "content/scenes/SceneTestSupport.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/FallbackAds.h"
#include "packages/ads/HouseAdvert.h"
#include "packages/ads/PrimaryAds.h"

namespace scenetest {
namespace {

class NewPlayer : public SceneTest {
 protected:
  int Adverts() { return packages::ads::primary::stats().shows + packages::ads::fallback::Advertisement::shows(); }
  // Steps a frame; an advert on screen is closed once its close button is up.
  void Frame() {
    h.Frames(1);
    if (packages::ads::HouseAdvert::shownCount() > 0 && h.Find("HouseAdvert/Card/Close") &&
        h.Find("HouseAdvert/Card/Close")->activeInHierarchy())
      h.Press("HouseAdvert/Card/Close");
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += h.dt) Frame();
  }
  void Tap(const char* button) {
    Seconds(1.5f);  // a new player reads the screen first
    ASSERT_TRUE(h.Press(button)) << button;
    Seconds(0.5f);
  }
};

TEST_F(NewPlayer, FromTheFirstLaunchToLevelOnesEndAtMostTwoFullScreenAdverts) {
  // Adverts load at once, so every request the cap lets through is shown.
  packages::ads::AdSettings::primary.loadSeconds = 0.2f;
  packages::ads::AdSettings::fallback.loadSeconds = 0.2f;
  Load(0);
  Tap("StartButton");  // the consent splash's accept
  ASSERT_EQ(ActiveScene(), 1);
  Tap("PlayButton");
  ASSERT_EQ(ActiveScene(), 2);
  Tap("NextButton");
  Tap("Level1");
  Tap("PlayButton");
  Seconds(3);
  ASSERT_EQ(ActiveScene(), 3);
  Tap("SelectButton");
  ASSERT_EQ(ActiveScene(), kGameplay);
  EXPECT_EQ(Adverts(), 0) << "nothing before the first level has started";

  std::ostringstream lines;
  content::autoplay::Options options;
  options.level = 1;
  content::autoplay::Session bot(h.engine(), options, lines);
  for (int frame = 0; frame < 20000 && !bot.done(); ++frame) {
    bot.BeforeFrame(h.dt);
    Frame();
  }
  ASSERT_TRUE(bot.done());
  ASSERT_EQ(bot.exitCode(), 0) << lines.str();
  EXPECT_EQ(Adverts(), 0) << "nothing while the level plays";
  Tap("SuccessNext");
  Seconds(2);
  EXPECT_LE(Adverts(), 2);
  EXPECT_EQ(ActiveScene(), 2);
}

}  // namespace
}  // namespace scenetest

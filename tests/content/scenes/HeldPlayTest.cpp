// Play behind the briefing and under a full-screen advert: the player's keys reach nothing until
// START or the advert's close, then work at once; under the advert time stands and comes back as
// it was. And what the briefing holds comes back with START.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"
#include "game/level/TimeController.h"
#include "game/player/RoboEffectsController.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/HouseAdvert.h"

namespace scenetest {
namespace {

using packages::ads::HouseAdvert;

enum class Cover { Briefing, Advert };

struct KeyCase {
  const char* what;
  Cover cover;
  const char* key;
};
std::ostream& operator<<(std::ostream& o, const KeyCase& c) { return o << c.what; }

class HeldPlay : public SceneTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // What the key has done to the robot since `from`: walked, started an attack, changed form.
  bool Acted(const char* key, engine::Vector3 from) {
    GamePlayController& level = Level();
    if (std::string(key) == "w")
      return engine::math::Distance(Object("Robot").transform().position(), from) > 0.5f;
    if (std::string(key) == "j") return Get<RoboEffectsController>("Robot").inAttack;
    return level.formName() != "Robot";
  }
  void Hold(const char* key, double seconds) {
    engine::Input::InjectKey(key, true);
    h.Seconds(seconds);
    engine::Input::InjectKey(key, false);
    h.Frames(1);
  }
};

TEST_P(HeldPlay, KeysReachNothingWhileCoveredAndActAtOnceAfter) {
  const KeyCase& c = GetParam();
  if (c.cover == Cover::Advert) {
    packages::ads::AdSettings::primary.loadSeconds = 0;
    Load(0);  // the ad manager comes with the splash
    LoadGameplay(2);
    h.Frames(2);
    ASSERT_TRUE(ADManager::instance);
    // The cap keeps adverts off play; a script or a cap turned off can still put one there.
    ADManager::instance->frequencyCap = false;
    ADManager::instance->ShowInterstitial();
    h.Frames(2);
    ASSERT_EQ(HouseAdvert::shownCount(), 1);
  } else {
    LoadGameplay(2, false);
    ASSERT_TRUE(Active("MissionBriefing"));
  }
  const std::string clock = TextOf("TimeText");
  const engine::Vector3 at = Object("Robot").transform().position();
  Hold(c.key, 2.5);
  EXPECT_FALSE(Acted(c.key, at));
  EXPECT_EQ(TextOf("TimeText"), clock);
  if (c.cover == Cover::Advert) {
    EXPECT_EQ(engine::Time::timeScale(), 0);
    h.Seconds(1);  // the close box's countdown runs on the unscaled clock
    ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
  } else {
    ASSERT_TRUE(h.Press("StartButton"));
  }
  h.Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(TimeController::isGamePaused);
  Hold(c.key, 1);
  EXPECT_TRUE(Acted(c.key, at));
  h.Seconds(1.1);
  EXPECT_NE(TextOf("TimeText"), clock);
}

INSTANTIATE_TEST_SUITE_P(Covers, HeldPlay,
                         ::testing::Values(KeyCase{"walk behind the briefing", Cover::Briefing, "w"},
                                           KeyCase{"punch behind the briefing", Cover::Briefing, "j"},
                                           KeyCase{"car behind the briefing", Cover::Briefing, "2"},
                                           KeyCase{"walk under an advert", Cover::Advert, "w"},
                                           KeyCase{"punch under an advert", Cover::Advert, "j"},
                                           KeyCase{"car under an advert", Cover::Advert, "2"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// The jet circling the district is a hazard, not an "Enemy": the briefing does not ground it.
class JetRound : public SceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(JetRound, FliesItsRoundOnceTheLevelStarts) {
  LoadGameplay(GetParam(), false);
  h.Seconds(2);
  ASSERT_TRUE(h.Press("StartButton"));
  h.Frames(1);
  const engine::Vector3 at = Object("Jet").transform().position();
  h.Seconds(2);
  EXPECT_GT(engine::math::Distance(Object("Jet").transform().position(), at), 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, JetRound, ::testing::Values(2, 5));

}  // namespace
}  // namespace scenetest

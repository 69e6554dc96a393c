// The success panel's NEXT button in the real gameplay scene: two fingers lifted together move
// progress on by one level, and repeated NEXT presses never carry "CurrentLevel" past the levels.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "game/progress/GlobalScripts.h"

namespace scenetest {
namespace {

class ResultsNext : public SceneTest {
 protected:
  // Wins `level` of mode 1 and waits for the success panel.
  void Win(int level) {
    h.SetKey("Mode", 1);
    LoadGameplay(level);
    for (const std::string& d : DroidsOf(level)) Kill(d);
    h.Seconds(6.6);
    ASSERT_TRUE(Active("SuccessPanel"));
  }
};

TEST_F(ResultsNext, TwoFingersLiftedTogetherFromNextGoOnOneLevel) {
  h.SetKey("LevelLock1", 4);
  h.SetKey("CurrentLevel1", 4);
  Win(4);
  ASSERT_FALSE(HasFailure());
  const engine::Vector2 at = Centre("SuccessNext");
  engine::Input::BeginTouch(0, at + engine::Vector2(-20, 0));
  engine::Input::BeginTouch(1, at + engine::Vector2(20, 0));
  h.Frames(1);
  engine::Input::EndTouch(0);
  engine::Input::EndTouch(1);
  h.Frames(2);
  EXPECT_EQ(ActiveScene(), 2);
  EXPECT_EQ(h.Key("CurrentLevel1"), 5);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 5);
  EXPECT_LE(h.Key("CurrentLevel1"), h.Key("LevelLock1") + 1);
}

// The gameplay scene entered without the level panel plays level 2 whatever "CurrentLevel" says,
// so NEXT used to add up past the last level run after run.
TEST_F(ResultsNext, RepeatedNextKeepsCurrentLevelWithinTheLevels) {
  h.SetKey("LevelLock1", 10);
  h.SetKey("CurrentLevel1", 9);
  for (int run = 0; run < 3; ++run) {
    Win(2);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(h.Press("SuccessNext"));
    h.Frames(2);
    EXPECT_EQ(ActiveScene(), 2);
    // NEXT asks for an advert; it would hold the next level's play until closed.
    if (h.Find("HouseAdvert")) {
      h.Seconds(3.1);
      ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
      h.Frames(1);
    }
  }
  EXPECT_EQ(h.Key("CurrentLevel1"), 10);
  EXPECT_FALSE(Lines(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace scenetest

// A lost level says what ended it: the clock, the water, the edge of the district, or the form
// the player was in destroyed. The robot's failure banner and the failure panel both say it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "game/level/TimeController.h"

namespace scenetest {
namespace {

struct Ending {
  const char* what;
  int level;  // one that starts in the form
  const char* form;
  // Ends the level; `t` is the test.
  std::function<void(SceneTest& t, engine::GameObject& form)> end;
  const char* title;  // the robot's banner; vehicles show no banner
  const char* line;   // the banner's line, which the panel's text opens with
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.what; }

class LostLevel : public SceneTest, public ::testing::WithParamInterface<Ending> {
 public:
  using SceneTest::Kill;
};

TEST_P(LostLevel, SaysWhatEndedIt) {
  const Ending& e = GetParam();
  LoadGameplay(e.level);
  h.Seconds(4.5);  // a vehicle start's change has played
  ASSERT_TRUE(Active(e.form));
  e.end(*this, Object(e.form));
  ASSERT_TRUE(h.FramesUntil([] { return TimeController::isGamePaused; }, 600)) << "still playing";
  h.Seconds(3.5);
  ASSERT_TRUE(Active("FailedPanel"));
  if (*e.title) {
    EXPECT_TRUE(Active("FailAnim"));
    EXPECT_EQ(TextOf("Canvas/FailAnim/Banner/Title"), e.title);
    EXPECT_EQ(TextOf("Canvas/FailAnim/Banner/Line"), e.line);
  } else {
    EXPECT_FALSE(Active("FailAnim"));
  }
  EXPECT_EQ(TextOf("Canvas/FailedPanel/Card/Body").rfind(e.line, 0), 0u) << TextOf("Canvas/FailedPanel/Card/Body");
}

void KillIt(SceneTest& t, engine::GameObject& form) { static_cast<LostLevel&>(t).Kill(form.name()); }
void InTheWater(SceneTest&, engine::GameObject& form) { form.transform().SetPosition({0, -3, -190}); }
void OffTheEastQuay(SceneTest&, engine::GameObject& form) { form.transform().SetPosition({260, 0.5f, 0}); }
void ClockRunsOut(SceneTest&, engine::GameObject&) {
  engine::GameObject* camera = engine::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  camera->GetComponent<TimeController>()->timeToCompleteLevel = 0.5f;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LostLevel,
    ::testing::Values(Ending{"RobotTimeRanOut", 2, "Robot", ClockRunsOut, "TIME UP", "Time ran out"},
                      Ending{"CarTimeRanOut", 4, "Car", ClockRunsOut, "", "Time ran out"},
                      Ending{"RobotInTheWater", 2, "Robot", InTheWater, "SPLASH", "Your robot fell into the water"},
                      Ending{"BikeInTheWater", 6, "Bike", InTheWater, "", "Your bike fell into the water"},
                      Ending{"RobotOffTheMap", 2, "Robot", OffTheEastQuay, "OUT OF BOUNDS",
                             "Your robot left the district"},
                      Ending{"CarOffTheMap", 4, "Car", OffTheEastQuay, "", "Your car left the district"},
                      Ending{"RobotDestroyed", 2, "Robot", KillIt, "DESTROYED", "Your robot is down"},
                      Ending{"CarDestroyed", 4, "Car", KillIt, "", "Your car is destroyed"},
                      Ending{"BikeDestroyed", 6, "Bike", KillIt, "", "Your bike is destroyed"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace scenetest

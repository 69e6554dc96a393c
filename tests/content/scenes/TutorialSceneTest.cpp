// Level 1's tutorial as a player meets it: only the highlighted control moves it on, a refused
// form change leaves the step as it was, a pause keeps the clock held, the droids of the level
// fight while the player does, and its end gives back the CAR button for good.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/input/BackButtons.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"
#include "game/player/AttackAim.h"
#include "packages/ads/AdSettings.h"
#include "packages/tween/TweenScale.h"

namespace scenetest {
namespace {

class LevelOneTutorial : public SceneTest {
 protected:
  void Open() {
    // No advert network: the end of the cut scene asks for one, and under it nothing is pressed.
    packages::ads::AdSettings::primary.failLoads = packages::ads::AdSettings::fallback.failLoads = true;
    LoadGameplay(1);
    ASSERT_TRUE(h.Press("SkipButton"));
    h.Frames(2);
    ASSERT_TRUE(Active("Tutorial"));
  }
  void Tap(const char* key) {
    engine::Input::InjectKey(key, true);
    h.Frames(1);
    engine::Input::InjectKey(key, false);
    h.Frames(1);
  }
  bool Pulsing(const char* path) { return Get<packages::tween::TweenScale>(path).enabled(); }
  // SPECIAL, RUN, PUNCH and KICK in turn, each attack played out: CAR is highlighted.
  void UpToTheCarStep() {
    for (const char* key : {"l", "left shift", "j", "k"}) {
      Tap(key);
      h.Seconds(3);
    }
    ASSERT_TRUE(Pulsing("RobotToCar"));
  }
  bool Pressable(const char* path) { return engine::CanPressNow(Get<engine::Button>(path)); }
};

// During the first step every other control's key moves nothing on: not RUN, which pulses hidden
// for its turn, nor the attacks still locked.
TEST_F(LevelOneTutorial, OnlyTheHighlightedControlMovesTheFirstStepOn) {
  for (const char* key : {"left shift", "j", "k", "2"}) {
    SCOPED_TRACE(key);
    Open();
    Tap(key);
    h.Seconds(3);
    EXPECT_TRUE(Active("Tutorial/TutorialCanvas/RocketHint"));
    EXPECT_FALSE(Active("Tutorial/TutorialCanvas/PunchHint"));
    EXPECT_FALSE(Active("TutorialEnemies2"));
    EXPECT_FALSE(Active("RunButton"));
    // SPECIAL still moves it on, and RUN's hint comes with RUN.
    Tap("l");
    EXPECT_TRUE(Active("RunButton"));
    EXPECT_TRUE(Active("RunHint"));
  }
}

TEST_F(LevelOneTutorial, CarPressedDuringAnAttackLeavesTheStepForTheNextPress) {
  Open();
  UpToTheCarStep();
  engine::Input::InjectKey("j", true);  // a punch, and CAR in the middle of it
  h.Frames(1);
  engine::Input::InjectKey("j", false);
  h.Frames(5);
  ASSERT_TRUE(h.Press("RobotToCar"));
  h.Frames(2);
  EXPECT_EQ(Level().formName(), "Robot");
  EXPECT_TRUE(Active("RobotToCar"));
  EXPECT_TRUE(Active("Tutorial/TutorialCanvas/CarHint"));
  EXPECT_FALSE(Active("Tutorial/TutorialCanvas/RoboHint"));
  EXPECT_TRUE(Active("Crosshair"));
  // Once the punch is over, CAR changes the robot and the step goes on.
  h.Seconds(3);
  ASSERT_TRUE(h.Press("RobotToCar"));
  h.Frames(1);
  EXPECT_EQ(Level().formName(), "Car");
  EXPECT_TRUE(Active("Tutorial/TutorialCanvas/RoboHint"));
  h.Seconds(5);
  ASSERT_TRUE(Active("CarToRobot"));
  ASSERT_TRUE(h.Press("CarToRobot"));
  h.Frames(1);
  EXPECT_FALSE(TimeController::isGamePaused);
}

TEST_F(LevelOneTutorial, PauseAndResumeKeepTheClockHeldUntilTheLastStep) {
  Open();
  const std::string clock = TextOf("TimeText");
  ASSERT_TRUE(h.Press("PauseButton"));
  h.Frames(2);
  ASSERT_TRUE(h.Press("PausedResume"));
  h.Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_TRUE(Active("RobotControls"));
  h.Seconds(3);
  EXPECT_EQ(TextOf("TimeText"), clock);
  EXPECT_TRUE(Active("Tutorial/TutorialCanvas/RocketHint"));
}

TEST_F(LevelOneTutorial, TheEndGivesBackTheCarButtonAndALaterCutChangesNothing) {
  Open();
  UpToTheCarStep();
  ASSERT_TRUE(h.Press("RobotToCar"));
  h.Seconds(5);
  ASSERT_TRUE(h.Press("CarToRobot"));
  h.Seconds(5);
  ASSERT_EQ(Level().formName(), "Robot");
  EXPECT_TRUE(Active("RobotToCar"));
  EXPECT_TRUE(Pressable("RobotToCar"));
  Tap("2");  // its key as well
  EXPECT_EQ(Level().formName(), "Car");
  // The opening's 30 s run out while the player drives: the robot does not come back beside it.
  h.Seconds(12);
  ASSERT_TRUE(Active("Car"));
  EXPECT_FALSE(Active("Robot"));
  EXPECT_FALSE(Active("RobotCam"));
}

// The practice droids are what the robot fights first: the lock-on turns to them and brackets
// them as it does a level's droids, while the blows score nothing.
TEST_F(LevelOneTutorial, ThePracticeDroidsAreBracketedAndTurnedToWithoutScoring) {
  Open();
  for (const char* path : {"TutorialEnemies1/TutorialEnemies1Droid", "TutorialEnemies2/TutorialEnemies2Droid"}) {
    SCOPED_TRACE(path);
    Tap(std::string(path).starts_with("TutorialEnemies1") ? "l" : "left shift");  // brings the next one in
    h.Seconds(3);
    engine::GameObject& droid = Object(path);
    ASSERT_TRUE(droid.activeInHierarchy());
    engine::Transform& robot = Object("Robot").transform();
    // Three metres off and to the robot's right, outside its reach: a step away.
    const engine::Vector3 side = glm::cross(engine::Vector3(0, 1, 0), robot.forward());
    robot.SetPosition(droid.transform().position() - robot.forward() * 3.0f + side * 1.0f);
    h.Frames(3);
    EXPECT_EQ(Get<AttackAim>("Robot").target(), &droid);
    EXPECT_TRUE(Active("CombatOverlay/TargetMarker"));
  }
  // PUNCH at the second one: the robot squares up to it; nothing scores.
  engine::GameObject& droid = Object("TutorialEnemies2/TutorialEnemies2Droid");
  Tap("j");
  engine::Vector3 to = droid.transform().position() - Object("Robot").transform().position();
  to.y = 0;
  EXPECT_GT(glm::dot(engine::math::Normalized(to), Object("Robot").transform().forward()), 0.99f);
  h.Seconds(3);
  EXPECT_EQ(Level().currentScore, 0);
  EXPECT_TRUE(droid.activeInHierarchy());
}

}  // namespace
}  // namespace scenetest

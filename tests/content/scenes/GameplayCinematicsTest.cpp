// The gameplay scene's opening as a player meets it: the briefing over a held clock in every
// level, the intro's hand-over, and level 1's six-shot cut scene with its skip; and its close:
// the posing robot and its shots where the level ended.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/console/PointerPress.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/cinematics/RandomFinalAnim.h"
#include "game/cinematics/SmoothFollow.h"
#include "game/progress/GameDialogs.h"
#include "game/level/TimeController.h"

namespace scenetest {
namespace {

TEST_F(SceneTest, EveryLevelOpensOnItsBriefingBehindTheHeldClock) {
  const std::pair<int, const char*> levels[] = {{1, "As you destroyed"},
                                                {2, "Enemy is failing"},
                                                {9, "Final wave"},
                                                {10, "The last of the terrorist army"}};
  for (const auto& [level, begins] : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    LoadGameplay(level, false);
    EXPECT_TRUE(Active("MissionBriefing"));
    EXPECT_EQ(TextOf("BriefingCanvas/MissionBriefing/Card/Statement").rfind(begins, 0), 0u);
    // The intro has handed over: the clock is on but held, the follow has its play target.
    EXPECT_FALSE(Active("StartGame"));
    EXPECT_TRUE(Get<TimeController>("Main Camera").enabled());
    EXPECT_EQ(Get<SmoothFollow>("Main Camera").target.Get(), &Object("Robot"));
    EXPECT_EQ(TextOf("Canvas/DialogMission/MissionText"), "Go Fight with Gangster");
    EXPECT_FALSE(Active("DialogMission"));
    h.Seconds(20);
    EXPECT_TRUE(TimeController::isGamePaused);
    const std::string full = TextOf("TimeText");
    // The start button is the one control a finger reaches while the briefing is up.
    auto& ui = engine::UiSystem::Current();
    EXPECT_EQ(ui.HitTest(Centre("StartButton")).control, &Get<engine::Button>("StartButton"));
    EXPECT_NE(engine::TapButton(Object("PauseButton")), engine::PressOutcome::Clicked);
    ASSERT_TRUE(h.Press("StartButton"));
    EXPECT_FALSE(Active("MissionBriefing"));
    EXPECT_TRUE(Active("GoFlash"));  // for half a second
    h.Seconds(0.6);
    EXPECT_FALSE(Active("GoFlash"));
    h.Seconds(1.4);
    EXPECT_NE(TextOf("TimeText"), full);
  }
}

TEST_F(SceneTest, LevelOnesCutSceneHandsOverAfterItsSixShots) {
  LoadGameplay(1);
  ASSERT_TRUE(Active("Cutscene"));
  EXPECT_TRUE(Active("Cutscene/Shot1"));
  for (int i = 2; i <= 6; ++i) EXPECT_FALSE(Active("Cutscene/Shot" + std::to_string(i)));
  h.Seconds(14);  // 13 s in: the fourth shot
  EXPECT_TRUE(Active("Cutscene/Shot4"));
  EXPECT_TRUE(Get<engine::Camera>("Cutscene/Shot4").enabled());
  EXPECT_FALSE(Active("Robot"));
  h.Seconds(13.2);
  EXPECT_FALSE(Active("Cutscene"));
  EXPECT_TRUE(Active("Robot"));
  EXPECT_TRUE(Active("CF2Panel"));
  EXPECT_TRUE(Active("GroundEnemies"));
}

// The shots have the whole screen: the HUD's groups are shown as the level's start shows them,
// but its canvas is neither drawn nor pressed until the cut scene is over, except for a dialog
// opened meanwhile, which needs it.
TEST_F(SceneTest, LevelOnesCutScenePlaysWithoutTheHudOverIt) {
  LoadGameplay(1);
  ASSERT_TRUE(Active("Cutscene"));
  h.Frames(2);
  auto drawn = [] {
    for (const auto& d : engine::UiSystem::Current().DrawnCanvases())
      if (d.canvas->gameObject().name() == "Canvas") return true;
    return false;
  };
  EXPECT_TRUE(Active("RobotControls"));
  EXPECT_TRUE(Active("PauseButton"));
  EXPECT_FALSE(drawn());
  auto tapped = [this](const char* path) {
    return engine::TapButton(Object(path)) == engine::PressOutcome::Clicked;  // as a finger would
  };
  EXPECT_FALSE(tapped("PauseButton"));
  EXPECT_FALSE(Get<engine::Camera>("MinimapCamera").enabled());
  // Paused from the keyboard mid-shot: the dialog shows, and its RESUME goes back to the shots.
  Level().gameDialogsScript->Dia_Paused();
  h.Frames(1);
  EXPECT_TRUE(drawn());
  ASSERT_TRUE(h.Press("PausedResume"));
  h.Frames(2);
  EXPECT_FALSE(drawn());
  ASSERT_TRUE(h.Press("SkipButton"));
  h.Frames(2);
  EXPECT_TRUE(drawn());
  EXPECT_TRUE(tapped("PauseButton"));
}

TEST_F(SceneTest, AWonAndALostLevelCloseOnTheNextPoseWhereTheRobotStood) {
  LoadGameplay(3);
  h.Seconds(1);
  const engine::Vector3 stood = Object("Robot").transform().position();
  EXPECT_FALSE(Active("VictoryStage"));
  Get<GameDialogs>("Main Camera").Dia_Success();
  h.Seconds(2.05);  // the banner is up
  ASSERT_TRUE(Active("VictoryStage"));
  EXPECT_FALSE(Active("Robot"));
  EXPECT_LT(engine::math::Distance(Object("VictoryStage").transform().position(), stood), 0.01f);
  auto& pose = Get<engine::Animator>("VictoryStage/VictoryRobot");
  EXPECT_EQ(pose.GetInteger("Index"), 0);
  EXPECT_TRUE(pose.IsInState("Victory0"));
  EXPECT_EQ(RandomFinalAnim::animIndex, 1);
  // The shots take turns, and the last stays on behind the results panel.
  EXPECT_TRUE(Active("VictoryStage/VictoryShot1"));
  h.Seconds(1.5);
  EXPECT_FALSE(Active("VictoryStage/VictoryShot1"));
  EXPECT_TRUE(Active("VictoryStage/VictoryShot2"));
  EXPECT_TRUE(Active("VictoryStage/Fireworks"));
  h.Seconds(2);
  EXPECT_TRUE(Active("VictoryStage/VictoryShot3"));
  EXPECT_EQ(h.Find("VictoryStage/Fireworks"), nullptr);  // spent and removed
  h.Seconds(2);
  EXPECT_TRUE(Active("VictoryStage/VictoryShot3"));

  // The next close, a lost level this time, plays the next of the four variants.
  LoadGameplay(3);
  h.Seconds(1);
  Get<GameDialogs>("Main Camera").Dia_Failed();
  h.Frames(2);
  ASSERT_TRUE(Active("FailureStage"));
  EXPECT_TRUE(Get<engine::Animator>("FailureStage/FailureRobot").IsInState("Failure1"));
  EXPECT_EQ(RandomFinalAnim::animIndex, 2);
  EXPECT_FALSE(Active("VictoryStage"));
}

}  // namespace
}  // namespace scenetest

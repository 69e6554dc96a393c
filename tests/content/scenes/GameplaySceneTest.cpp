// The gameplay scene as authored: each level opens with its own group, start form, target and
// time, can be won with its own droids, and its dialogs, failure zone and minimap work as a
// player meets them.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/level/DamageManager.h"
#include "game/level/TimeController.h"
#include "game/progress/GlobalScripts.h"
#include "packages/gamepad/TouchButton.h"

namespace scenetest {
namespace {

struct Opening {
  int level;
  const char* target;
  const char* startForm;
  const char* clock;
};

class LevelOpening : public SceneTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(LevelOpening, ShowsItsGroupFormTargetAndTime) {
  const Opening o = GetParam();
  LoadGameplay(o.level);
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(Active("Level" + std::to_string(level)), level == o.level) << "Level" << level;
  ASSERT_TRUE(Level().currentPlayer);
  EXPECT_EQ(Level().currentPlayer->name(), o.startForm);
  EXPECT_EQ(TextOf("TargetText"), o.target);
  EXPECT_EQ(TextOf("ScoreText"), "0");
  EXPECT_EQ(TextOf("TimeText"), o.clock);
  // The starting form stands on its start point, facing down the street.
  const engine::Transform& start = Object("StartPoint" + std::to_string(o.level)).transform();
  EXPECT_LT(glm::distance(Level().currentPlayer->transform().position(), start.position()), 1e-3f);
  EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOpening,
                         ::testing::Values(Opening{1, "900", "Robot", "05:00"},
                                           Opening{2, "1200", "Robot", "05:00"},
                                           Opening{4, "1800", "Car", "06:40"},
                                           Opening{6, "2100", "Bike", "07:30"},
                                           Opening{10, "3000", "Robot", "07:30"}));

TEST_F(SceneTest, LevelOneOpensOnItsCutSceneUntilSkipped) {
  LoadGameplay(1);
  EXPECT_TRUE(Active("Cutscene"));
  EXPECT_FALSE(Active("Robot"));
  EXPECT_FALSE(Active("CF2Panel"));
  EXPECT_FALSE(Active("GroundEnemies"));
  // The shot camera draws over everything.
  EXPECT_EQ(engine::UiSystem::Current().HitTest(Centre("SkipButton")).control,
            &Get<engine::Button>("SkipButton"));
  h.Seconds(10);
  ASSERT_TRUE(h.Press("SkipButton"));
  h.Frames(1);
  EXPECT_FALSE(Active("Cutscene"));
  EXPECT_TRUE(Active("Robot"));
  EXPECT_TRUE(Active("RobotCam"));
  EXPECT_TRUE(Active("CF2Panel"));
  EXPECT_TRUE(Active("GroundEnemies"));
}

TEST_F(SceneTest, EveryLevelIsWonWithItsOwnDroidsAlone) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LoadGameplay(level);
    const int target = Level().totalScore.at(static_cast<size_t>(level - 1));
    const std::vector<std::string> droids = DroidsOf(level);
    // One spare droid: the target never needs the last one.
    EXPECT_EQ(static_cast<int>(droids.size()) * 300, target + 300);
    for (const std::string& d : droids) Kill(d);
    EXPECT_EQ(Level().currentScore, target + 300);
    h.Seconds(6.6);
    EXPECT_TRUE(Active("SuccessPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
  }
}

TEST_F(SceneTest, StartPointsAndDroidsStandInTheOpenOnSolidGround) {
  LoadGameplay(2);
  std::vector<std::string> spots;
  for (int level = 1; level <= 10; ++level) {
    spots.push_back("StartPoint" + std::to_string(level));
    for (const std::string& d : DroidsOf(level)) spots.push_back(d);
  }
  for (const char* shared : {"PlazaDroid1", "PlazaDroid2", "HarbourDroid1", "HarbourDroid2"})
    spots.push_back(shared);
  // Only the city answers the probes below.
  for (const char* mover : {"Level2", "Enemies", "GroundEnemies", "Robot", "Traffic"}) Object(mover).SetActive(false);
  h.Frames(1);
  for (const std::string& spot : spots) {
    SCOPED_TRACE(spot);
    const engine::Vector3 at = Object(spot).transform().position();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(at + engine::Vector3(0, 5, 0), {0, -1, 0}, hit, 10));
    ASSERT_TRUE(hit.collider);
    EXPECT_TRUE(hit.collider->transform().IsChildOf(Object("City").transform()))
        << hit.collider->gameObject().name();
    EXPECT_NEAR(hit.point.y, at.y, 0.2f);
    // Nothing of the city in the way: no wall, post or tree where it stands.
    for (engine::Collider* c : engine::Physics::OverlapSphere(at + engine::Vector3(0, 1.5f, 0), 1.2f))
      EXPECT_FALSE(c->transform().IsChildOf(Object("City").transform())) << c->gameObject().name();
  }
}

TEST_F(SceneTest, DrivingIntoTheHarbourLosesTheLevel) {
  LoadGameplay(2);
  Object("Robot").transform().SetPosition({0, -2, -200});
  h.Seconds(0.2);
  EXPECT_TRUE(Active("FailAnim"));
  EXPECT_FALSE(Active("Robot"));
  h.Seconds(3);
  EXPECT_TRUE(Active("FailedPanel"));
  ASSERT_TRUE(h.Press("FailedRestart"));
  h.Frames(3);  // the load, every first run, the clock's first step
  EXPECT_EQ(ActiveScene(), kGameplay);
  EXPECT_EQ(TextOf("TimeText"), "05:00");
  EXPECT_TRUE(Active("Robot"));
}

TEST_F(SceneTest, PauseHoldsTheClockAndFingersReachTheDialogButtons) {
  LoadGameplay(3);
  auto& ui = engine::UiSystem::Current();
  EXPECT_EQ(ui.HitTest(Centre("PauseButton")).control, &Get<engine::Button>("PauseButton"));
  EXPECT_EQ(ui.HitTest(Centre("AttackPunch")).control, &Get<packages::gamepad::TouchButton>("AttackPunch"));
  ASSERT_TRUE(h.Press("PauseButton"));
  h.Seconds(2);
  EXPECT_TRUE(Active("PausedPanel"));
  EXPECT_FALSE(Active("RobotControls"));
  EXPECT_EQ(TextOf("TimeText"), "06:40");  // held by the briefing until its start, then by the pause
  for (const char* b : {"PausedResume", "PausedRestart", "PausedMain"})
    EXPECT_EQ(ui.HitTest(Centre(b)).control, &Get<engine::Button>(b)) << b;
  ASSERT_TRUE(h.Press("PausedResume"));
  h.Frames(1);
  EXPECT_FALSE(Active("PausedPanel"));
  EXPECT_TRUE(Active("RobotControls"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SceneTest, TheOverviewShowsOnlyWhenThePlayerIsHidden) {
  LoadGameplay(2);
  auto& overview = Get<engine::Camera>("Main Camera");
  EXPECT_TRUE(overview.enabled());
  auto& map = Get<engine::Camera>("MinimapCamera");
  // The player's chase camera paints over it, so the renderer skips it; its own settings stay.
  EXPECT_TRUE(overview.coveredByHigherCamera());
  EXPECT_EQ(overview.cullingMask, ~0);
  // The map's picture sits inside its panel at the top right.
  ASSERT_TRUE(map.enabled());
  EXPECT_GT(map.rect.x, 0.75f);
  EXPECT_GT(map.rect.y, 0.6f);
  EXPECT_LT(map.rect.x + map.rect.z, 1.0f);
  EXPECT_LT(map.rect.y + map.rect.w, 1.0f);
  for (const std::string& d : DroidsOf(2)) Kill(d);
  h.Seconds(2.2);
  EXPECT_TRUE(Active("VictoryAnim"));
  // The victory's closing shots paint over it in turn; without them the overview shows.
  EXPECT_TRUE(Active("VictoryStage/VictoryShot1"));
  EXPECT_TRUE(overview.coveredByHigherCamera());
  EXPECT_FALSE(map.enabled());
  Object("VictoryStage").SetActive(false);
  h.Frames(1);
  EXPECT_FALSE(overview.coveredByHigherCamera());
  EXPECT_EQ(overview.cullingMask, ~0);
  EXPECT_FALSE(map.enabled());
}

}  // namespace
}  // namespace scenetest

// The city's edge: every form that leaves the land, walking or driving off a quay or falling
// through the ground, loses the level as the harbour's water does; nothing the player earned is
// lost, and RESTART plays the level again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "game/level/TimeController.h"

namespace scenetest {
namespace {

struct Leaving {
  const char* what;
  int level;  // one that starts in the form, facing the way it leaves
  const char* form;
  const char* controls;
  engine::Vector3 from;  // just inside the land, on a road out of town
  float heading;
  float throttle;  // the Vertical axis held
};

void PrintTo(const Leaving& l, std::ostream* os) { *os << l.what; }

class OffTheEdge : public SceneTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(OffTheEdge, LosesTheLevel) {
  const Leaving l = GetParam();
  h.SetKey("Coins", 700);
  LoadGameplay(l.level);
  h.Seconds(4.5);  // a vehicle start's change has played
  ASSERT_TRUE(Active(l.form));
  ASSERT_TRUE(Active(l.controls));
  engine::GameObject& form = Object(l.form);
  form.transform().SetPosition(l.from);
  form.transform().SetEulerAngles({0, l.heading, 0});
  h.Seconds(0.5);
  EXPECT_FALSE(TimeController::isGamePaused) << "failed before it left";
  engine::Input::SetAxis("Vertical", l.throttle);
  const bool failed = h.FramesUntil([] { return TimeController::isGamePaused; }, 300);
  engine::Input::SetAxis("Vertical", 0);
  const engine::Vector3 at = form.transform().position();
  ASSERT_TRUE(failed) << "still playing at " << at.x << ", " << at.y << ", " << at.z;
  EXPECT_FALSE(Active(l.controls));
  h.Seconds(3.5);
  EXPECT_TRUE(Active("FailedPanel"));
  EXPECT_EQ(h.Key("Coins"), 700);
  ASSERT_TRUE(h.Press("FailedRestart"));
  h.Frames(3);
  EXPECT_EQ(ActiveScene(), kGameplay);
  EXPECT_TRUE(Active("MissionBriefing"));
}

// Each road out of town (north up the avenue, east and west along the middle cross street) in
// another form, and a drop through the ground.
INSTANTIATE_TEST_SUITE_P(
    Edges, OffTheEdge,
    ::testing::Values(Leaving{"RobotWalksOffTheEastQuay", 2, "Robot", "RobotControls", {215, 0, 0}, 90, 1},
                      Leaving{"CarDrivesOffTheWestQuay", 4, "Car", "CarControls", {-205, 0.3f, 0}, 270, 1},
                      Leaving{"BikeRidesOffTheNorthQuay", 6, "Bike", "BikeControls", {0, 0.3f, 205}, 0, 1},
                      Leaving{"RobotFallsThroughTheGround", 2, "Robot", "RobotControls", {60, -60, 60}, 90, 0}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.what); });

TEST_F(SceneTest, ShortOfTheQuayOnARoadOutTheLevelPlaysOn) {
  LoadGameplay(2);
  h.Seconds(0.5);
  // The robot stands on each road out, a few metres short of the quay, and plays on.
  for (engine::Vector3 at : {engine::Vector3(0, 0, 222), engine::Vector3(222, 0, 0), engine::Vector3(-222, 0, 0)}) {
    Object("Robot").transform().SetPosition(at);
    h.Seconds(0.5);
    EXPECT_FALSE(TimeController::isGamePaused) << at.x << ", " << at.z;
    EXPECT_TRUE(Active("RobotControls"));
  }
}

}  // namespace
}  // namespace scenetest

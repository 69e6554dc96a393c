// The robot's camera in play: VIEW goes through three views that really differ and back, and A/D
// turn the robot for good while it walks, the camera coming round behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "content/scenes/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "game/player/RobotViews.h"
#include "packages/freelook/FreeLookCam.h"

namespace scenetest {
namespace {

float YawOf(engine::GameObject& g) { return engine::math::EulerAngles(g.transform().rotation()).y; }

TEST_F(SceneTest, ViewGoesThroughThreeDifferentViewsAndBack) {
  LoadGameplay(2);
  engine::Transform& eye = Object("RobotCam").transform();
  std::set<std::tuple<float, float, float>> seen;
  const engine::Vector3 first = eye.localPosition();
  for (int press = 0; press < 3; ++press) {
    const engine::Vector3 p = eye.localPosition();
    seen.insert({p.x, p.y, p.z});
    ASSERT_TRUE(h.Press("ViewButton"));
    h.Frames(2);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(first.x, 0.5f) << "the first view is over the right shoulder";
  EXPECT_EQ(eye.localPosition(), first) << "the fourth press is the first view again";
}

TEST_F(SceneTest, ATurnWithDHoldsWhileWalkingAndTheCameraComesRoundBehind) {
  LoadGameplay(2);
  engine::GameObject& robot = Object("Robot");
  auto& rig = Get<packages::freelook::FreeLookCam>("RobotCamRig");
  const float start = YawOf(robot);
  engine::Input::InjectKey("w", true);
  h.Seconds(1);  // walking, the heading settled on the view
  engine::Input::InjectKey("d", true);
  h.Seconds(1);
  engine::Input::InjectKey("d", false);
  h.Seconds(1.5);
  engine::Input::InjectKey("w", false);
  h.Frames(1);
  const float turned = engine::math::DeltaAngle(start, YawOf(robot));
  EXPECT_GT(turned, 45) << "the walk did not undo the turn";
  EXPECT_LT(std::fabs(engine::math::DeltaAngle(YawOf(robot), rig.lookAngle())), 10) << "the camera is behind it";
}

}  // namespace
}  // namespace scenetest

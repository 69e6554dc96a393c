// The city's small behaviours where the levels put them: kiosks that the robot knocks down and
// that stand again a minute later, and the prototype that a tap smashes.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "game/util/DemolishBuilding.h"
#include "game/util/MeshDestroy.h"
#include "packages/destruction/RigidDestructible.h"

namespace scenetest {
namespace {

TEST_F(SceneTest, LevelThreesKiosksFallToTheRobotAndStandAgainAMinuteLater) {
  LoadGameplay(3);
  auto& kiosk = Get<packages::destruction::RigidDestructible>("Level3/KioskL");
  engine::Collision hit;
  hit.gameObject = &Object("Robot");
  hit.relativeVelocity = {0, 0, 8};
  Get<DemolishBuilding>("Level3/KioskL").OnCollisionEnter(hit);
  h.Frames(1);
  ASSERT_TRUE(kiosk.demolished());
  ASSERT_NE(kiosk.fragments(), nullptr);
  EXPECT_EQ(kiosk.fragments()->transform().childCount(), 12u);
  EXPECT_FALSE(Get<packages::destruction::RigidDestructible>("Level3/KioskR").demolished());
  h.Seconds(59.5);
  EXPECT_TRUE(kiosk.demolished());
  h.Seconds(1);
  EXPECT_FALSE(kiosk.demolished());
  EXPECT_EQ(engine::Find("KioskL Pieces"), nullptr);
}

TEST_F(SceneTest, ATapSmashesLevelTwosPrototype) {
  LoadGameplay(2);
  ASSERT_TRUE(Active("Level2/Prototype"));
  engine::Input::BeginTouch(0, {900, 300});
  h.Frames(1);
  engine::Input::EndTouch(0);
  h.Frames(2);
  EXPECT_EQ(h.Find("Level2/Prototype"), nullptr);
  EXPECT_EQ(MeshDestroy::liveFragments(), 4);
}

}  // namespace
}  // namespace scenetest

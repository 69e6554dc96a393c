/*
 * Checks that a mover follows a closed loop of points at a set speed, faces its direction of
 * travel, and obeys pause, resume and speed changes. The fixture's tank starts at the origin, and
 * tests compare its position with the distance its speed should have covered.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "packages/waypoint/WaypointMover.h"

using engine::GameObject;
using engine::Vector3;
using packages::waypoint::WaypointMover;

namespace {

class Waypoints : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] {
      GameObject& tank = GameObject::Create("Tank");
      mover = &tank.AddComponent<WaypointMover>();
      mover->speed = 10;
      mover->turnSpeed = 0;
      for (Vector3 p : {Vector3(0, 0, 10), Vector3(10, 0, 10), Vector3(0, 0, 0)}) {
        GameObject& point = GameObject::Create("P");
        point.transform().SetPosition(p);
        mover->points.emplace_back(&point.transform());
      }
      // The list becomes (0,0,10), empty, (10,0,10), (0,0,0). The gap sits right after the first
      // corner, so the mover has to skip it to turn towards +x.
      mover->points.insert(mover->points.begin() + 1, engine::Ref<engine::Transform>());  // an empty entry
    });
  }
  Vector3 pos() { return mover->transform().position(); }
  engine::test::Harness h;
  engine::Ref<WaypointMover> mover;
};

TEST_F(Waypoints, FollowsTheLoopAtItsSpeedFacingTheWayItGoes) {
  h.Seconds(0.5);
  EXPECT_NEAR(pos().z, 5, 0.2f);
  EXPECT_NEAR(mover->transform().forward().z, 1, 1e-3);
  // That makes 1.5 s at speed 10, or 15 units: 10 up to the corner and 5 along +x.
  h.Seconds(1.0);  // past the first corner, heading +x
  EXPECT_NEAR(pos().z, 10, 1e-3);
  EXPECT_NEAR(pos().x, 5, 0.4f);
  EXPECT_NEAR(mover->transform().forward().x, 1, 1e-3);
  h.Seconds(10);  // round the loop, never lost
  EXPECT_LE(pos().x, 10.01f);
  EXPECT_LE(pos().z, 10.01f);
}

TEST_F(Waypoints, PauseHoldsItResumeAndSpeedChangeCarryOn) {
  h.Seconds(0.2);
  mover->Pause();
  const Vector3 held = pos();
  h.Seconds(1);
  EXPECT_EQ(pos(), held);
  mover->Resume();
  mover->ChangeSpeed(20);
  h.Seconds(0.1);
  // The new speed covers 20 * 0.1 = 2 units.
  EXPECT_NEAR(pos().z - held.z, 2, 0.4f);
  mover->ChangeSpeed(std::nanf(""));  // bad content stops it rather than flinging it away
  const Vector3 now = pos();
  h.Seconds(0.5);
  EXPECT_EQ(pos(), now);
}

}  // namespace

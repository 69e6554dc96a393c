/*
 * Checks that a failure zone loses the level when the robot enters it, and that enemies,
 * projectiles and entries after a win change nothing. Three tests call OnTriggerEnter directly
 * with a collider, while one moves a body into the zone and lets physics make the call. Load comes
 * first, then the zone is added to the running level.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameplayFixture.h"
#include "game/level/MissionFail.h"

using namespace gametest;
using engine::GameObject;

namespace {

class FailureZone : public GameplayTest {
 protected:
  MissionFail& Zone() {
    GameObject& zone = GameObject::Create("Water");
    engine::BoxCollider& box = zone.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    return zone.AddComponent<MissionFail>();
  }
  // OnTriggerEnter needs a collider to report, so an object without one gets a box; an existing
  // one is reused.
  engine::Collider& ColliderOf(GameObject& g) {
    if (auto* c = g.GetComponent<engine::Collider>()) return *c;
    return g.AddComponent<engine::BoxCollider>();
  }
};

TEST_F(FailureZone, ThePlayersFormEnteringLosesTheLevelWithTimeLeft) {
  Load(2);
  rig.clock->SetEnabled(true);
  h.Frames(1);
  MissionFail& zone = Zone();
  engine::log::ClearRecent();
  zone.OnTriggerEnter(ColliderOf(*rig.forms[0]));
  EXPECT_TRUE(engine::log::Contains("col"));
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "true");
  EXPECT_TRUE(rig.failAnim->activeSelf());
  // More than 200 is still on the clock, so the loss cannot come from time running out.
  EXPECT_GT(rig.clock->timeToCompleteLevel, 200);
  Seconds(3.1);
  EXPECT_TRUE(rig.failed->activeSelf());
}

TEST_F(FailureZone, EnemiesAndProjectilesPassThrough) {
  Load(2);
  MissionFail& zone = Zone();
  GameObject& shell = GameObject::Create("Shell");
  engine::log::ClearRecent();
  zone.OnTriggerEnter(ColliderOf(Enemy(2, 0).gameObject()));
  zone.OnTriggerEnter(ColliderOf(shell));
  EXPECT_FALSE(engine::log::Contains("col"));
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "false");
  Seconds(4);
  EXPECT_FALSE(rig.failed->activeSelf());
  EXPECT_FALSE(rig.failAnim->activeSelf());
}

TEST_F(FailureZone, DrivingIntoTheZoneReportsThroughThePhysicsContact) {
  Load(2);
  GameObject& robot = *rig.forms[0];
  robot.AddComponent<engine::BoxCollider>();
  engine::Rigidbody& body = robot.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  robot.transform().SetPosition({30, 0, 0});
  GameObject& zone = Zone().gameObject();
  // Centred on the origin, the zone reaches from -2 to 2 on each axis: the robot at x 30 is
  // outside, at 0.5 inside.
  zone.GetComponent<engine::BoxCollider>()->size = {4, 4, 4};
  // An enemy standing in the water changes nothing.
  GameObject& enemy = Enemy(2, 0).gameObject();
  enemy.AddComponent<engine::BoxCollider>();
  enemy.transform().SetPosition({0, 0, 0});
  h.Frames(5);
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "false");

  robot.transform().SetPosition({0.5f, 0, 0});
  h.Frames(5);
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "true");
  EXPECT_TRUE(rig.failAnim->activeSelf());
}

TEST_F(FailureZone, AfterAWinTheZoneChangesNothing) {
  Load(2);
  for (int k = 0; k < 3; ++k) Kill(Enemy(2, k));
  Zone().OnTriggerEnter(ColliderOf(*rig.forms[0]));
  // Long enough for either dialog: failure shows within about 3.1 s, success within 6.6 s.
  Seconds(6.6);
  EXPECT_TRUE(rig.success->activeSelf());
  EXPECT_FALSE(rig.failed->activeSelf());
}

}  // namespace

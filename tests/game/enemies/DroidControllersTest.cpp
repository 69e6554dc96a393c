// How awake droids move and shoot: the wheeled droid's stand-off hysteresis, back-off and giving
// up, the turret's arc, hover braking, the homing shot's turning, the sight's line of sight and
// the demo trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/Animator.h"
#include "game/enemies/DemoMotor.h"
#include "game/enemies/DemoTrigger.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/GuardPost.h"
#include "game/enemies/HoverAttackMoveController.h"
#include "game/enemies/ProjectileTargetable.h"
#include "game/enemies/StaticAttackController.h"
#include "game/enemies/WheelerAttackMoveController.h"
#include "game/enemies/WheelerMovementMotor.h"
#include "packages/droidai/Sight.h"

namespace enemytest {
namespace {

using content::DroidKind;
using engine::GameObject;
using engine::Vector3;
namespace m = engine::math;

// The roller's eye sits this far ahead of its origin: horizontal distances are measured from it.
constexpr float kEyeAhead = 0.48f;

class Wheeler : public EnemyTest {
 protected:
  // A roller at the origin facing +z that does not drive (so distances stay put), attacking.
  void Make(float playerZ) {
    Build({0, 0, playerZ}, [] { Droid("W", DroidKind::Roller, {0, 0, 0}, 0); });
    droid = engine::Find("Droids/W")->GetComponent<DamageManager>();
    auto& motor = *droid->GetComponent<WheelerMovementMotor>();
    motor.walkingSpeed = 0;
    controller()->targetDistanceMin = 2;
    controller()->targetDistanceMax = 3;
    BrainOf(*droid).PlayerSpotted();
    h.Frames(2);
  }
  WheelerAttackMoveController* controller() {
    return droid->gameObject().GetComponentInChildren<WheelerAttackMoveController>(true);
  }
  packages::droidai::MovementMotor& motor() { return *droid->GetComponent<packages::droidai::MovementMotor>(); }
  void PlayerAt(float z) {
    player().transform().SetPosition({0, 0, z + kEyeAhead});
    h.Frames(2);
  }
  engine::Ref<DamageManager> droid;
};

struct Approach {
  const char* what;
  float from, to;
  bool inRange;
};
std::ostream& operator<<(std::ostream& o, const Approach& a) { return o << a.what; }
class StandOff : public Wheeler, public ::testing::WithParamInterface<Approach> {};

TEST_P(StandOff, BetweenTheTwoDistancesThePreviousStateHolds) {
  const Approach& a = GetParam();
  Make(a.from + kEyeAhead);
  PlayerAt(a.to);
  EXPECT_EQ(controller()->inRangeState(), a.inRange);
  // Holding stands still; chasing drives at the player.
  EXPECT_LT(m::Distance(motor().movementDirection, a.inRange ? Vector3(0) : Vector3(0, 0, 1)), 1e-3f);
  EXPECT_LT(m::Distance(motor().facingDirection, {0, 0, 1}), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Hysteresis, StandOff,
                         ::testing::Values(Approach{"came closer than 2: holds at 2.5", 1.5f, 2.5f, true},
                                           Approach{"came from beyond 3: chases at 2.5", 4, 2.5f, false},
                                           Approach{"held, then beyond 3: chases", 1.5f, 3.5f, false},
                                           Approach{"from beyond 3 to below 2: holds", 4, 1.9f, true}));

TEST_F(Wheeler, BacksAwayFromAChargingPlayerAndKeepsFiring) {
  Make(1.5f + kEyeAhead);
  engine::Rigidbody& body = *player().GetComponent<engine::Rigidbody>();
  body.isKinematic = false;
  struct Course {
    Vector3 velocity, expected;
  };
  // Head-on (and within 20 degrees of it) backs off at 0.6 along the player's course; a player
  // passing by does not.
  for (const Course& c : {Course{{0, 0, -4}, {0, 0, -0.6f}},
                          Course{m::Rotate(m::AngleAxis(15, {0, 1, 0}), {0, 0, -4}),
                                 m::Rotate(m::AngleAxis(15, {0, 1, 0}), {0, 0, -0.6f})},
                          Course{{4, 0, 0}, {0, 0, 0}}}) {
    player().transform().SetPosition({0, 0, 1.5f + kEyeAhead});
    body.SetVelocity(c.velocity);
    body.useGravity = false;
    h.Frames(1);
    body.SetVelocity(c.velocity);
    h.Frames(1);
    EXPECT_LT(m::Distance(motor().movementDirection, c.expected), 0.02f) << c.velocity;
  }
  body.isKinematic = true;
  body.SetVelocity({0, 0, 0});
  player().transform().SetPosition({0, 0, 1.5f + kEyeAhead});
  h.Seconds(1.5);
  EXPECT_GE(droid->GetComponent<packages::droidai::DroidWeapon>()->shotsFired(), 1);
}

TEST_F(Wheeler, LosingSightKeepsCourseAndGivesUpAfterThreeSeconds) {
  Make(20);
  ASSERT_LT(m::Distance(motor().movementDirection, {0, 0, 1}), 1e-3f);
  // A wall goes up between them.
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().SetPosition({0, 1, 10});
  wall.AddComponent<engine::BoxCollider>().size = {6, 4, 1};
  h.Seconds(2);
  EXPECT_TRUE(BrainOf(*droid).IsAttacking());
  EXPECT_LT(m::Distance(motor().movementDirection, {0, 0, 1}), 1e-3f);
  // Seen again before three seconds: the count starts over.
  wall.transform().SetPosition({50, 1, 10});
  h.Frames(2);
  wall.transform().SetPosition({0, 1, 10});
  h.Seconds(2.5);
  EXPECT_TRUE(BrainOf(*droid).IsAttacking());
  h.Seconds(0.7);
  EXPECT_FALSE(BrainOf(*droid).IsAttacking());
  EXPECT_FALSE(controller()->enabled());
}

TEST_F(EnemyTest, ARollerThatLostThePlayerRollsBackToItsPostAndFacesItsOldWay) {
  Build({0, 0, 20}, [] { Droid("W", DroidKind::Roller, {0, 0, 0}, 0); });
  DamageManager& droid = *engine::Find("Droids/W")->GetComponent<DamageManager>();
  GuardPost& guard = *droid.gameObject().GetComponentInChildren<GuardPost>(true);
  WaitReady(droid);
  EXPECT_TRUE(guard.enabled());
  // It sees the player 20 m ahead and gives chase up to its stand-off.
  h.Seconds(3);
  ASSERT_TRUE(BrainOf(droid).IsAttacking());
  EXPECT_FALSE(guard.enabled());
  EXPECT_GT(droid.transform().position().z, 5);
  // The player goes far out of sight: after three seconds of searching it turns for home.
  player().transform().SetPosition({150, 0, -150});
  h.Seconds(4);
  EXPECT_FALSE(BrainOf(droid).IsAttacking());
  EXPECT_TRUE(guard.enabled());
  EXPECT_FALSE(guard.home());
  ASSERT_TRUE(h.FramesUntil([&] { return guard.home(); }, 60 * 20));
  // It came home facing back the way it went; then it turns about to watch its street again
  // (the last few degrees are lost to the wheels' grip on the ground).
  EXPECT_GT(m::Angle(droid.transform().forward(), {0, 0, 1}), 120);
  h.Seconds(12);
  const Vector3 at = droid.transform().position();
  EXPECT_LT(std::hypot(at.x, at.z), 2 * guard.arrival);
  EXPECT_LT(m::Angle(droid.transform().forward(), {0, 0, 1}), 45);
}

class Turret : public EnemyTest {
 protected:
  void Make(float arc, Vector3 playerAt) {
    Build(playerAt, [] { Droid("T", DroidKind::Turret, {0, 0, 0}, 0); });
    droid = engine::Find("Droids/T")->GetComponent<DamageManager>();
    turret()->rotationAngle = arc;
    BrainOf(*droid).PlayerSpotted();
  }
  StaticAttackController* turret() { return droid->gameObject().GetComponentInChildren<StaticAttackController>(true); }
  float HeadOff(Vector3 direction) { return m::Angle(turret()->head->forward(), direction); }
  engine::Ref<DamageManager> droid;
};

TEST_F(Turret, AFullCircleFollowsThePlayerAllTheWayRound) {
  // Nearly straight behind (exactly behind, the blend towards it never leaves the line).
  const Vector3 behind{2, 0, -12};
  Make(360, behind);
  h.Seconds(5);
  EXPECT_LT(HeadOff(m::Normalized(behind)), 5.0f);
}

TEST_F(Turret, ASmallerArcStopsAtItsEdgeAndResumesWhenThePlayerComesBack) {
  Make(90, {2, 0, -12});
  h.Seconds(4);
  EXPECT_LE(HeadOff({0, 0, 1}), 45.5f);
  EXPECT_GT(HeadOff({0, 0, 1}), 30.0f);  // it turned as far as it could
  player().transform().SetPosition({6, 0, 10});
  h.Seconds(3);
  EXPECT_LT(HeadOff(m::Normalized(Vector3(6, 0, 10))), 5.0f);
  EXPECT_GE(droid->GetComponent<packages::droidai::DroidWeapon>()->shotsFired(), 1);
}

TEST_F(EnemyTest, AHoverDroidBrakesNearItsPointAndFiresWhileInRange) {
  Build({0, 0, 10}, [] { Droid("H", DroidKind::Hover, {0, 0, 0}, 0); });
  DamageManager& droid = *engine::Find("Droids/H")->GetComponent<DamageManager>();
  auto& hover = *droid.gameObject().GetComponentInChildren<HoverAttackMoveController>(true);
  auto& motor = *droid.GetComponent<packages::droidai::MovementMotor>();
  BrainOf(droid).PlayerSpotted();
  h.Frames(1);
  // Far from its point: straight at it, full share.
  EXPECT_NEAR(m::Magnitude(motor.movementDirection), 1, 1e-3f);
  EXPECT_GT(motor.movementDirection.z, 0.9f);
  // Within the braking distance: a tenth of the last direction each frame.
  hover.targetDistanceMin = 1000;
  motor.movementDirection = {1, 0, 0};
  h.Frames(1);
  EXPECT_LT(m::Distance(motor.movementDirection, {0.1f, 0, 0}), 1e-5f);
  h.Frames(1);
  EXPECT_LT(m::Distance(motor.movementDirection, {0.01f, 0, 0}), 1e-6f);
  h.Seconds(3);
  EXPECT_GE(droid.GetComponent<packages::droidai::DroidWeapon>()->shotsFired(), 1);
}

// How far (as a share of the angle to the target) a homing shot turns in its first frame.
float TurnShare(engine::test::Harness& h, Vector3 target) {
  h.Fixture([&] {
    GameObject& p = GameObject::Create("Player");
    p.SetTag("Player");
    p.transform().SetPosition(target);
    GameObject& shot = GameObject::Create("Shot");
    auto& homing = shot.AddComponent<ProjectileTargetable>();
    homing.lifetime = 10;
    homing.collisionRadius = 0.1f;
  });
  const Vector3 before{0, 0, 1};
  const float angle = m::Angle(before, target);
  h.Frames(1);
  const Vector3 after = engine::Find("Shot")->GetComponent<ProjectileTargetable>()->direction();
  return m::Angle(before, after) / angle;
}

TEST(Homing, ATargetBehindIsTurnedToAtHalfTheRateOfOneAhead) {
  engine::test::Harness h;
  const float ahead = TurnShare(h, m::Rotate(m::AngleAxis(60, {0, 1, 0}), {0, 0, 20}));
  const float behind = TurnShare(h, m::Rotate(m::AngleAxis(150, {0, 1, 0}), {0, 0, 20}));
  ASSERT_GT(behind, 0);
  EXPECT_NEAR(ahead / behind, 2, 0.05f);
}

struct SightCase {
  const char* what;
  Vector3 player;
  bool wall;
  bool visible;
};
std::ostream& operator<<(std::ostream& o, const SightCase& c) { return o << c.what; }
class Eyes : public EnemyTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Eyes, SeeOnlyWhatIsInTheConeInRangeAndInTheOpen) {
  const SightCase& c = GetParam();
  Build(c.player, [&] {
    Droid("S", DroidKind::Roller, {0, 0, 0}, 0, true);
    if (c.wall) {
      GameObject& wall = GameObject::Create("Wall");
      wall.transform().SetPosition({0, 1.5f, 6});
      wall.AddComponent<engine::BoxCollider>().size = {8, 3, 0.5f};
    }
  });
  h.Frames(1);
  EXPECT_EQ(engine::Find("Droids/S")->GetComponent<packages::droidai::Sight>()->IsPlayerVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Sight, Eyes,
                         ::testing::Values(SightCase{"ahead, in the open", {0, 0, 12}, false, true},
                                           SightCase{"ahead, behind a wall", {0, 0, 12}, true, false},
                                           SightCase{"behind the droid", {0, 0, -12}, false, false},
                                           SightCase{"out of range", {0, 0, 40}, false, false}));

TEST_F(EnemyTest, TheSightFollowsThePlayerIntoItsNextForm) {
  Build({0, 0, 12}, [] {
    Droid("S", DroidKind::Roller, {0, 0, 0}, 0);
    GameObject& car = GameObject::Create("Car");
    car.SetTag("Player");
    car.transform().SetPosition({2, 0, 12});
    auto& box = car.AddComponent<engine::BoxCollider>();
    box.size = {2, 1.8f, 4.4f};
    box.center = {0, 0.9f, 0};
    car.SetActive(false);
  });
  auto& sight = *engine::Find("Droids/S")->GetComponent<packages::droidai::Sight>();
  ASSERT_EQ(sight.player(), &player());
  // The robot turns into the car: one form hidden, the other shown in its place.
  player().SetActive(false);
  h.Find("Car")->SetActive(true);
  h.Seconds(0.6);
  EXPECT_EQ(sight.player(), h.Find("Car"));
  EXPECT_TRUE(sight.IsPlayerVisible());
  EXPECT_LT(m::Distance(sight.DirectionToPlayer() + sight.eyePosition(), {2, 0.9f, 12}), 1e-3f);
}

TEST_F(EnemyTest, ADemoTriggerRunsEnterOnceAndExitEveryTime) {
  for (bool once : {true, false}) {
    Build({0, 0, 0}, [] { GameObject::Create("Zone").AddComponent<DemoTrigger>(); });
    auto& trigger = *engine::Find("Zone")->GetComponent<DemoTrigger>();
    trigger.triggeredOnce = once;
    int enters = 0, exits = 0;
    trigger.onEnter.AddListener([&] { ++enters; });
    trigger.onExit.AddListener([&] { ++exits; });
    engine::Collider& robot = *player().GetComponent<engine::Collider>();
    engine::Collider& other = *engine::Find("Ground")->GetComponent<engine::Collider>();
    for (int i = 0; i < 3; ++i) {
      trigger.OnTriggerEnter(robot);
      trigger.OnTriggerEnter(other);
      trigger.OnTriggerExit(robot);
      trigger.OnTriggerExit(other);
    }
    EXPECT_EQ(enters, once ? 1 : 3);
    EXPECT_EQ(exits, 3);
  }
}

TEST_F(EnemyTest, TurretsThatSeeThePlayerTogetherDoNotAllFireInOneFrame) {
  Build({0, 0, 0}, [] {
    for (int i = 0; i < 6; ++i)
      Droid("T" + std::to_string(i), DroidKind::Turret, {-10.0f + 4 * static_cast<float>(i), 0, 15}, 180);
  });
  std::vector<int> firstShot(6, -1);
  for (int frame = 0; frame < 120; ++frame) {
    h.Frames(1);
    for (int i = 0; i < 6; ++i) {
      auto* gun = engine::Find("Droids/T" + std::to_string(i))->GetComponent<packages::droidai::DroidWeapon>();
      if (firstShot[i] < 0 && gun->shotsFired() > 0) firstShot[i] = frame;
    }
  }
  for (int f : firstShot) ASSERT_GE(f, 0);
  std::sort(firstShot.begin(), firstShot.end());
  EXPECT_GT(std::unique(firstShot.begin(), firstShot.end()) - firstShot.begin(), 3);
}

TEST_F(EnemyTest, TheWheeledMotorRollsItsWheelsAndFeedsTheAnimation) {
  Build({0, 0, 60}, [] { Droid("W", DroidKind::Roller, {0, 0, 0}, 0); });
  DamageManager& droid = *engine::Find("Droids/W")->GetComponent<DamageManager>();
  auto& motor = *droid.GetComponent<WheelerMovementMotor>();
  engine::Transform& wheel = *motor.rightWheel.Get();
  // The motor is driven by hand here: the droid's keeping to its post is switched off.
  droid.gameObject().GetComponentInChildren<GuardPost>()->SetEnabled(false);
  const float z0 = droid.transform().position().z;
  motor.movementDirection = {0, 0, 1};
  h.Seconds(1);
  // Rolling forward turns the wheel about its axle by wheelMoveSpeed degrees a metre; one frame's
  // turn is small enough to measure as an angle.
  const engine::Quaternion start = wheel.localRotation();
  const float z1 = droid.transform().position().z;
  h.Frames(1);
  const float travelled = droid.transform().position().z - z1;
  ASSERT_GT(travelled, 0.03f);
  EXPECT_NEAR(m::Angle(start, wheel.localRotation()), travelled * motor.wheelMoveSpeed, 0.5f);
  EXPECT_GT(droid.transform().position().z - z0, 2.0f);
  auto& anim = *droid.GetComponent<engine::Animator>();
  EXPECT_NEAR(anim.GetFloat("vertical"), droid.GetComponent<engine::Rigidbody>()->speed() * motor.verticalAxisScale,
              0.05f);
}

TEST_F(EnemyTest, TheDemoMotorPushesWithoutWaitingForABrain) {
  Build({0, 0, 0}, [] {
    GameObject& box = GameObject::Create("Crate");
    box.transform().SetPosition({5, 0.6f, 0});
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<engine::Rigidbody>().constraints = engine::kFreezeRotation;
    auto& motor = box.AddComponent<DemoMotor>();
    motor.walkingSpeed = 2;
    motor.movementDirection = {1, 0, 0};
  });
  h.Seconds(1);
  const Vector3 v = engine::Find("Crate")->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 2, 0.1f);
  EXPECT_NEAR(v.z, 0, 0.05f);
}

}  // namespace
}  // namespace enemytest

// Soft lock-on: which enemy an attack goes for from a table of placements, and what the robot
// does at the press: turns to it and steps into reach, or turns to where the camera looks.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "game/level/DamageManager.h"
#include "game/player/AttackAim.h"
#include "game/player/RoboEffectsController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An enemy `metres` away at `bearing` degrees (clockwise from the robot's facing, +z), `up` high.
struct Placed {
  float bearing, metres, up = 0;
};
// Sine goes to x and cosine to z, so bearing 0 lies on +z and 90 on +x: {75, 3} lands near (2.90,
// 0, 0.78). `up` is added separately, which keeps `metres` the distance along the ground.
Vector3 At(const Placed& p) {
  const float r = p.bearing * engine::math::kDeg2Rad;
  return {std::sin(r) * p.metres, p.up, std::cos(r) * p.metres};
}

struct PickCase {
  const char* what;
  std::vector<Placed> enemies;
  float lookBearing;  // where the camera looks
  int picked;         // index into enemies; -1: none
  float eyeBack = 0;  // the camera this far behind the robot along its look; 0: not given
};
std::ostream& operator<<(std::ostream& o, const PickCase& c) { return o << c.what; }
class Pick : public ::testing::TestWithParam<PickCase> {};

// The robot stands at the origin facing +z. The 60 is measured to either side: -59 is picked while
// 75 is not, unless the look brings it in. The 5 is the furthest ground distance, so 5.1 finds
// nobody.
TEST_P(Pick, TheNearestEnemyInsideTheConeOfTheFacingOrTheLook) {
  const PickCase& c = GetParam();
  std::vector<Vector3> places;
  for (const Placed& p : c.enemies) places.push_back(At(p));
  // One metre along the bearing makes this a unit vector, so scaling it by eyeBack below gives a
  // distance in metres.
  const Vector3 look = At({c.lookBearing, 1});
  std::optional<Vector3> eye;
  // With look 0 and eyeBack 4.6 the eye is at z = -4.6. The enemy at {170, 2} is then about 2.6
  // metres in front of it and counts, the one at {180, 4.9} is 0.3 behind it, and the one at {150,
  // 4.5} is some 73 degrees off its look.
  if (c.eyeBack > 0) eye = -look * c.eyeBack;
  EXPECT_EQ(AttackAim::PickTarget({0, 0, 0}, {0, 0, 1}, look, 60, 5, places, eye), c.picked);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, Pick,
    ::testing::Values(PickCase{"one straight ahead", {{0, 3}}, 0, 0},
                      PickCase{"the nearer of two in the cone", {{0, 4}, {30, 2}}, 0, 1},
                      PickCase{"beside the robot, outside the cone", {{75, 3}}, 0, -1},
                      PickCase{"beside the robot, where the camera looks", {{75, 3}}, 90, 0},
                      PickCase{"behind, the camera ahead", {{180, 2}}, 0, -1},
                      PickCase{"behind, the camera looking back at it", {{180, 2}}, 180, 0},
                      PickCase{"just inside the cone's edge", {{-59, 3}}, 0, 0},
                      PickCase{"just past reach and the step", {{0, 5.1f}}, 0, -1},
                      PickCase{"a near one outside the cone loses to a far one in it", {{100, 1}, {10, 4.5f}}, 0, 1},
                      PickCase{"as near as each other: the one more in front", {{40, 3}, {-10, 3}}, 0, 1},
                      PickCase{"hovering overhead counts by the ground distance", {{0, 3, 4}}, 0, 0},
                      PickCase{"nobody there", {}, 0, -1},
                      // What the player sees ahead counts, even between the camera and the robot.
                      PickCase{"behind the robot, in front of the camera", {{170, 2}}, 0, 0, 4.6f},
                      PickCase{"behind the camera too", {{180, 4.9f}}, 0, -1, 4.6f},
                      PickCase{"beside the camera, out of its view", {{150, 4.5f}}, 0, -1, 4.6f}),
    [](const auto& info) {
      std::string n = info.param.what;
      // gtest accepts only letters, digits and underscores in a parameter's name, and the names
      // must stay distinct after the replacement. The cast matters because isalnum is undefined
      // for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The robot at the origin facing north, the camera rig looking `lookYaw`, and enemies placed.
class Press : public ::testing::Test {
 protected:
  // Enemies are named by their index, which is how the tests find them again. The bodies are
  // kinematic, so gravity and contacts move nobody and a changed distance can only come from the
  // attack's own step.
  void Build(float lookYaw, const std::vector<Placed>& enemies) {
    h.Fixture([&] {
      GameObject& rig = GameObject::Create("Rig");
      rig.transform().SetEulerAngles({0, lookYaw, 0});
      GameObject& robot = GameObject::Create("Robot");
      robot.SetTag("Player");
      robot.AddComponent<engine::SphereCollider>().radius = 0.5f;
      auto& body = robot.AddComponent<engine::Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      aim = &robot.AddComponent<AttackAim>();
      aim->view = &rig.transform();
      attacks = &robot.AddComponent<RoboEffectsController>();
      for (size_t i = 0; i < enemies.size(); ++i) {
        GameObject& e = GameObject::Create("Enemy" + std::to_string(i));
        e.SetTag("Enemy");
        e.transform().SetPosition(At(enemies[i]));
        e.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
        auto& b = e.AddComponent<engine::Rigidbody>();
        b.isKinematic = true;
        e.AddComponent<DamageManager>().HP = 100;
      }
    });
    h.Frames(2);
  }
  // Read as 0 to 360 degrees, so an enemy at bearing -30 is expected at 330.
  float Yaw() { return engine::math::EulerAngles(aim->transform().rotation()).y; }
  // Height is dropped, to match the ground distance that PickTarget goes by.
  float DistanceTo(const char* name) {
    Vector3 d = h.Find(name)->transform().position() - aim->transform().position();
    d.y = 0;
    return engine::math::Magnitude(d);
  }

  // Being declared first, the harness is destroyed last, after the refs to objects living in it.
  engine::test::Harness h;
  engine::Ref<AttackAim> aim;
  engine::Ref<RoboEffectsController> attacks;
};

// The yaw is checked with no frame in between, so the turn has to happen inside AttackButton
// itself. The step takes time: half a second later the 4.5 metres have shrunk to `reach`, with the
// attack still running.
TEST_F(Press, APunchTurnsToTheEnemyAndStepsIntoReach) {
  Build(0, {{45, 4.5f}});
  EXPECT_EQ(aim->target(), h.Find("Enemy0"));
  attacks->AttackButton(1);
  EXPECT_NEAR(Yaw(), 45, 0.5f);
  h.Seconds(0.5);
  EXPECT_NEAR(DistanceTo("Enemy0"), aim->reach, 0.05f);
  // The move itself is the one it always was.
  EXPECT_TRUE(attacks->inAttack);
  h.Seconds(2.0);
  EXPECT_FALSE(attacks->inAttack);
}

// At 2 metres the enemy is already close enough, so the robot turns but the distance must stay as
// it was.
TEST_F(Press, AnEnemyAlreadyInReachIsFacedWithoutAStep) {
  Build(0, {{-30, 2}});
  attacks->AttackButton(2);
  EXPECT_NEAR(Yaw(), 330, 0.5f);
  h.Seconds(0.5);
  EXPECT_NEAR(DistanceTo("Enemy0"), 2, 0.01f);
}

// The only enemy is straight ahead but 12 metres off, too far to be a target. The robot therefore
// takes the rig's yaw of 120 and stays at the origin.
TEST_F(Press, WithNobodyInReachTheSwingGoesWhereTheCameraLooks) {
  Build(120, {{0, 12}});
  EXPECT_EQ(aim->target(), nullptr);
  attacks->AttackButton(1);
  EXPECT_NEAR(Yaw(), 120, 0.5f);
  h.Seconds(0.5);
  EXPECT_NEAR(engine::math::Magnitude(aim->transform().position()), 0, 0.01f);
}

// Button 3 turns to an enemy at 15 metres, though button 1 ignores one at 12 in the test above.
TEST_F(Press, TheBurstTurnsToAnEnemyFurtherOffWithoutStepping) {
  Build(0, {{20, 15}});
  attacks->AttackButton(3);
  EXPECT_NEAR(Yaw(), 20, 0.5f);
  h.Seconds(0.5);
  EXPECT_NEAR(DistanceTo("Enemy0"), 15, 0.01f);
}

TEST_F(Press, APressDuringAMoveTurnsNothing) {
  Build(0, {{40, 3}});
  attacks->AttackButton(1);
  h.Frames(1);
  // Turning the robot by hand to 10 makes a second turn visible: if the next press aimed again,
  // the yaw would go back to 40.
  aim->transform().SetEulerAngles({0, 10, 0});
  attacks->AttackButton(2);
  EXPECT_NEAR(Yaw(), 10, 0.5f);
}

TEST_F(Press, ADeadEnemyIsNoTarget) {
  Build(0, {{0, 3}});
  // Three metres dead ahead is a placement the table above picks, so only the lost HP can rule
  // this enemy out.
  h.Find("Enemy0")->GetComponent<DamageManager>()->HP = 0;
  h.Frames(1);
  EXPECT_EQ(aim->target(), nullptr);
}

}  // namespace

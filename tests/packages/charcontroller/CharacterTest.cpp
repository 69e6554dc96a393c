/*
 * Checks a physics-driven walker on flat ground, on steps and under gamepad control, then the
 * smoothing of a drawn body between physics steps and the opening view of a follow camera. The
 * walker tests share a fixture whose `Build` lays a floor, creates the walker and lets it settle.
 * `Build` has to run before `Walk` or `pos`, because it is what sets `motor`. After that a test
 * either pushes the motor with one `Move` a frame or lets it read the virtual gamepad. The last
 * two tests make a new harness for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "packages/charcontroller/PoseInterpolator.h"
#include "packages/charcontroller/ThirdPersonCamera.h"
#include "packages/charcontroller/ThirdPersonCharacter.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::GameObject;
using engine::Vector3;
using packages::charcontroller::ThirdPersonCamera;
using packages::charcontroller::ThirdPersonCharacter;

namespace {

GameObject& Block(const char* name, Vector3 centre, Vector3 size, Vector3 euler = {0, 0, 0}) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(centre);
  g.transform().SetEulerAngles(euler);
  g.AddComponent<engine::BoxCollider>().size = size;
  return g;
}

class Walker : public ::testing::Test {
 protected:
  // A capsule walker on a floor at y = 0, facing +z, driven by Move unless it reads input.
  void Build(bool readInput, const std::function<void()>& extra = {}) {
    h.dt = 0.02f;  // one physics step a frame, so every Move counts
    h.Fixture([&] {
      Block("Floor", {0, -0.5f, 0}, {200, 1, 200});
      GameObject& w = GameObject::Create("Walker");
      w.transform().SetPosition({0, 0.02f, 0});
      auto& capsule = w.AddComponent<engine::CapsuleCollider>();
      capsule.radius = 0.5f;
      capsule.height = 2;
      // Half the height above the origin, so the capsule's lowest point is at 1 - 2 / 2 = 0 and
      // `pos().y` reads directly as the height of the feet.
      capsule.center = {0, 1, 0};
      // With no friction on the capsule, standing still has to come from the motor and not from
      // the contact with the floor.
      capsule.friction = 0;
      w.AddComponent<engine::Rigidbody>().mass = 80;
      motor = &w.AddComponent<ThirdPersonCharacter>();
      motor->readInput = readInput;
      // Runs inside the same fixture call, so whatever a test adds is in place before the walker
      // settles.
      if (extra) extra();
    });
    h.Seconds(0.5);  // settle on the floor
  }
  // Asks for `speed` m/s along +z for `seconds`.
  void Walk(float speed, double seconds) {
    const int frames = static_cast<int>(seconds / h.dt);
    for (int i = 0; i < frames; ++i) {
      // `Move` takes the distance for one physics step, not a speed: 4 m/s becomes 0.08 m, and 50
      // frames of that make 4 m in a second. It has to be repeated each frame, since the walker
      // stops once the calls do.
      motor->Move({0, 0, speed * engine::Time::fixedDeltaTime()});
      h.Frames(1);
    }
  }
  Vector3 pos() { return motor->transform().position(); }

  engine::test::Harness h;
  engine::Ref<ThirdPersonCharacter> motor;
};

TEST_F(Walker, StandsOnTheGroundWithoutSlidingAndStopsWhenTheMovesStop) {
  Build(false);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_NEAR(pos().y, 0, 0.05f);
  Walk(4, 1);
  const Vector3 stopped = pos();
  EXPECT_NEAR(stopped.z, 4 * 1, 0.3f);
  h.Seconds(1);
  EXPECT_LT(glm::distance(pos(), stopped), 0.02f);
  EXPECT_TRUE(engine::math::SameRotation(motor->transform().rotation(), engine::math::Identity()));
}

TEST_F(Walker, ClimbsAStepBelowItsOffsetAndStopsAtAHigherOne) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.3f, true}, Case{0.8f, false}}) {
    // Each height builds again and points `motor` at a new walker near the origin, so distance
    // walked in one case doesn't count in the next.
    SCOPED_TRACE(c.height);
    // The step's face is at z = 3; its top runs on to z = 9.
    Build(false, [&] { Block("Step", {0, c.height / 2, 6}, {6, c.height, 6}); });
    // Asks for 6 m, twice the distance to the step's face. A walker that climbs gets beyond z = 4,
    // while a blocked one stays in front of the face at z = 3.
    Walk(3, 2);
    if (c.climbs) {
      EXPECT_GT(pos().z, 4);
      EXPECT_NEAR(pos().y, c.height, 0.05f);
      // Off its far end it comes straight down rather than floating.
      Walk(3, 1.5);
      EXPECT_GT(pos().z, 9.5f);
      h.Seconds(0.3);
      EXPECT_NEAR(pos().y, 0, 0.05f);
    } else {
      EXPECT_LT(pos().z, 3.1f);
      EXPECT_NEAR(pos().y, 0, 0.05f);
    }
  }
}

TEST_F(Walker, ReadsTheGamepadRelativeToItsCameraWhenAskedTo) {
  engine::Ref<GameObject> view;
  Build(true, [&] {
    view = &GameObject::Create("View");
    view->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  });
  motor->cameraTransform = &view->transform();
  packages::gamepad::VirtualGamepad::Get().SetAxis("Vertical", 1);
  h.Seconds(1);
  // The gamepad is a single shared object, so an axis left at 1 would go on driving whatever reads
  // it next.
  packages::gamepad::VirtualGamepad::Get().SetAxis("Vertical", 0);
  // Pushing the stick forward moves the walker along the camera's +x, not along its own starting
  // +z, and turns it to face that way.
  EXPECT_GT(pos().x, 2);
  EXPECT_NEAR(pos().z, 0, 0.3f);
  EXPECT_GT(motor->transform().forward().x, 0.9f);
}

TEST(PoseInterpolation, TheDrawnBodyMovesEveryFrameAtAnyFrameRateWhileTheBodyStepsAtFifty) {
  struct Case {
    float fps;
  };
  // Against the 0.02 s physics step, a frame spans about 1.7 steps at 30 fps, 0.8 at 60 and 0.35
  // at 144, so the cases cover frames with several steps and frames with none.
  for (Case c : {Case{30}, Case{60}, Case{144}}) {
    SCOPED_TRACE(c.fps);
    engine::test::Harness h;
    h.dt = 1.0f / c.fps;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Transform> visual;
    h.Fixture([&] {
      GameObject& g = GameObject::Create("Body");
      g.AddComponent<engine::SphereCollider>();
      body = &g.AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      auto& smooth = g.AddComponent<packages::charcontroller::PoseInterpolator>();
      visual = &GameObject::Create("Model", &g.transform()).transform();
      smooth.visual = visual;
    });
    h.Frames(2);
    body->SetVelocity({0, 0, 5});
    // Lets the smoothing reach a steady pace before measuring, so the start from rest isn't
    // counted as a stall.
    h.Frames(5);
    // Frame to frame the drawn model advances by speed x frame time, with no stalls or jumps,
    // while the body itself only moves in the frames that ran a physics step.
    float last = visual->position().z;
    float worst = 0;
    for (int i = 0; i < static_cast<int>(c.fps); ++i) {
      h.Frames(1);
      const float step = visual->position().z - last;
      last = visual->position().z;
      worst = std::max(worst, std::abs(step - 5 * h.dt));
    }
    // A quarter of the ideal advance: at 60 fps that is 5 / 60 = 0.083 m a frame, with about 0.021
    // m of error allowed.
    EXPECT_LT(worst, 5 * h.dt * 0.25f);
    // The drawn model may differ from the body by at most one physics step of travel, 5 x 0.02 =
    // 0.1 m.
    EXPECT_LT(std::abs(visual->position().z - body->position().z), 5 * 0.02f + 1e-3f);
  }
}

TEST(FollowCamera, OpensAlongTheStartHeadingAndTheTargetsPitch) {
  struct Case {
    bool withStart;
    float expectedYaw;
  };
  // With a start heading the yaw is that object's 270; without one it falls back to the target's
  // own 40. The pitch of 10 comes from the target in both cases.
  for (Case c : {Case{true, 270}, Case{false, 40}}) {
    engine::test::Harness h;
    engine::Ref<ThirdPersonCamera> cam;
    h.Fixture([&] {
      GameObject& body = GameObject::Create("Body");
      body.transform().SetEulerAngles({10, 40, 0});
      GameObject& start = GameObject::Create("Start");
      start.transform().SetEulerAngles({0, 270, 0});
      GameObject& rig = GameObject::Create("Rig");
      cam = &rig.AddComponent<ThirdPersonCamera>();
      cam->target = &body.transform();
      if (c.withStart) cam->startHeading = &start.transform();
      GameObject::Create("Pivot", &rig.transform());
    });
    h.Frames(1);
    EXPECT_NEAR(cam->lookAngle(), c.expectedYaw, 1e-3f);
    EXPECT_NEAR(cam->tiltAngle(), 10, 1e-3f);
    // Only at start-up: turning the body later leaves the view alone.
    cam->target->SetRotation(engine::math::Euler(0, 100, 0));
    h.Frames(1);
    EXPECT_NEAR(cam->lookAngle(), c.expectedYaw, 1e-3f);
  }
}

}  // namespace

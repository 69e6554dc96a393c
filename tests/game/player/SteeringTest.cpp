/*
 * Drives the camera assigner, the joystick listener and the five fliers on scenes built in code.
 * Each test creates its objects inside Fixture, runs one frame so that the components have had
 * their first run, then flips an active state, an enabled state or a flag and reads the result.
 * The fliers are steered through static flags that belong to the class and not to an object, so a
 * raised flag outlives the harness that raised it. A flier's first run lowers its flags, which is
 * why the tests that measure movement raise them only after that first frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/player/AssignAnimalCam.h"
#include "game/player/FlightControllers.h"
#include "game/player/JoyStickHandler.h"
#include "packages/freelook/FreeLookCam.h"
#include "packages/freelook/ProtectCameraFromWallClip.h"
#include "packages/gamepad/TouchJoystick.h"

using engine::GameObject;
using engine::Vector3;

namespace {

TEST(AssignAnimalCam, EnablingABodyRetargetsTheCameraAndTurnsItToTheBodysHeading) {
  engine::test::Harness h;
  engine::Ref<packages::freelook::FreeLookCam> cam;
  engine::Ref<packages::freelook::ProtectCameraFromWallClip> protector;
  engine::Ref<GameObject> robot, bike;
  h.Fixture([&] {
    GameObject& rig = GameObject::Create("Rig");
    cam = &rig.AddComponent<packages::freelook::FreeLookCam>();
    protector = &rig.AddComponent<packages::freelook::ProtectCameraFromWallClip>();
    GameObject& pivot = GameObject::Create("Pivot", &rig.transform());
    GameObject& eye = GameObject::Create("Eye", &pivot.transform());
    eye.transform().SetLocalPosition({0, 0, -6});
    eye.AddComponent<engine::Camera>();
    // The yaw doubles as the body's x position, so the two bodies stand apart at x = 30 and x =
    // 250 and one number identifies both heading and place.
    for (auto [name, yaw, distance, out] : {std::tuple{"Robot", 30.0f, 1.5f, &robot}, std::tuple{"Bike", 250.0f, 0.7f, &bike}}) {
      GameObject& body = GameObject::Create(name);
      body.transform().SetPosition({yaw, 0, 0});
      body.transform().SetEulerAngles({0, yaw, 0});
      auto& assign = body.AddComponent<AssignAnimalCam>();
      assign.cam = cam;
      assign.target = &body.transform();
      assign.distance = distance;
      // Bodies start switched off, so the later SetActive(true) is the event that has to retarget
      // the camera.
      body.SetActive(false);
      *out = &body;
    }
  });
  h.Frames(1);
  robot->SetActive(true);
  EXPECT_EQ(cam->target.Get(), &robot->transform());
  EXPECT_NEAR(cam->lookAngle(), 30, 1e-3f);
  EXPECT_FLOAT_EQ(protector->closestDistance, 1.5f);
  // The target changes at once, but the rig's position is read only after two more frames of
  // following; x = 30 is where the robot stands.
  h.Frames(2);
  EXPECT_NEAR(cam->transform().position().x, 30, 1e-3f);
  // At once, while it follows something else.
  bike->SetActive(true);
  EXPECT_EQ(cam->target.Get(), &bike->transform());
  EXPECT_NEAR(cam->lookAngle(), 250, 1e-3f);
  EXPECT_FLOAT_EQ(protector->closestDistance, 0.7f);
}

TEST(AssignAnimalCam, AMissingCameraIsReportedOnceAndLeavesTheBodyAlone) {
  engine::test::Harness h;
  engine::Ref<GameObject> body;
  h.Fixture([&] {
    body = &GameObject::Create("Robot");
    body->AddComponent<AssignAnimalCam>();
  });
  h.Frames(1);
  // The body was already active in the frame above, so these three rounds are further chances to
  // log the same message. The count below must still be 1.
  for (int i = 0; i < 3; ++i) {
    body->SetActive(false);
    body->SetActive(true);
  }
  int said = 0;
  for (const auto& line : engine::log::Recent()) said += line.text.find("'Robot': cam is not set") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(JoyStickHandler, IsSubscribedExactlyWhileEnabled) {
  engine::test::Harness h;
  engine::Ref<JoyStickHandler> handler;
  h.Fixture([&] {
    // Nothing assigns this object to the handler; the checks after the first frame show that the
    // handler ends up holding the object of this name.
    GameObject::Create("playerjoystick");
    handler = &GameObject::Create("Robot").AddComponent<JoyStickHandler>();
  });
  h.Frames(1);
  using packages::gamepad::TouchJoystick;
  EXPECT_TRUE(handler->soundcheck);
  ASSERT_TRUE(handler->joystick);
  EXPECT_EQ(handler->joystick->name(), "playerjoystick");
  // Unbalanced on purpose: each round has one disable and two enables. A handler that subscribed
  // on each call would count a single move several times below.
  for (int i = 0; i < 3; ++i) {
    handler->SetEnabled(false);
    handler->SetEnabled(true);
    handler->OnEnable();  // an extra enable never subscribes twice
  }
  TouchJoystick::onMove().Invoke("playerjoystick", {0.5f, 0});
  // A move from a stick of another name reaches the same event but must not count, so two
  // invocations give one player move.
  TouchJoystick::onMove().Invoke("cameraStick", {0.5f, 0});
  TouchJoystick::onMoveEnd().Invoke("playerjoystick");
  EXPECT_EQ(handler->playerMoves(), 1);
  EXPECT_EQ(handler->playerMoveEnds(), 1);
  handler->SetEnabled(false);
  TouchJoystick::onMove().Invoke("playerjoystick", {0.5f, 0});
  TouchJoystick::onMoveEnd().Invoke("playerjoystick");
  EXPECT_EQ(handler->playerMoves(), 1);
  EXPECT_EQ(handler->playerMoveEnds(), 1);
  // Enabled again first, so that destroying the object has to remove live subscriptions. The sizes
  // of 0 also mean that nothing else may stay subscribed to these events.
  handler->SetEnabled(true);
  engine::Destroy(handler->gameObject());
  h.Frames(1);
  EXPECT_EQ(TouchJoystick::onMove().size(), 0u);
  EXPECT_EQ(TouchJoystick::onMoveEnd().size(), 0u);
}

TEST(Fliers, EachClassMovesByItsOwnStepsPerFrameWhileItsFlagsAreUp) {
  // Points at a class's two static flags and holds the distance that class covers in one frame, so
  // the loops below can treat the five unrelated classes alike.
  struct Case {
    const char* name;
    bool* forward;
    bool* climb;
    float forwardStep, climbStep;
  };
  const Case cases[] = {
      {"Bike", &BikeflyContrloler::bike_trans_check, &BikeflyContrloler::bike_trans_up_check, 0.7f, 0.3f},
      {"Car", &Carflycontroler::car_trans_check, &Carflycontroler::car_trans_up_check, 0.8f, 0.2f},
      {"Heli", &Helicoptercontroler::heli_trans_check, &Helicoptercontroler::heli_trans_up_check, 0.7f, 0.2f},
      {"Plane", &PlaneControler::plane_trans_check, &PlaneControler::plane_trans_up_check, 1.0f, 0.2f},
      {"Robo", &Roboflycontroler::car_trans_check, &Roboflycontroler::car_trans_up_check, 0.001f, 0.2f},
  };
  engine::test::Harness h;
  engine::Ref<GameObject> objects[5];
  // Raised before anything runs: every first run lowers them again.
  for (const Case& c : cases) *c.forward = *c.climb = true;
  h.Fixture([&] {
    for (int i = 0; i < 5; ++i) {
      GameObject& g = GameObject::Create(cases[i].name);
      g.transform().SetEulerAngles({0, 90, 0});  // forward is +x
      // The case numbers must follow the order of the cases table, because the same index later
      // picks the flags, the steps and the object.
      switch (i) {
        case 0: g.AddComponent<BikeflyContrloler>(); break;
        case 1: g.AddComponent<Carflycontroler>(); break;
        case 2: g.AddComponent<Helicoptercontroler>(); break;
        case 3: g.AddComponent<PlaneControler>(); break;
        default: g.AddComponent<Roboflycontroler>(); break;
      }
      objects[i] = &g;
    }
  });
  h.Frames(1);
  for (const Case& c : cases) {
    EXPECT_FALSE(*c.forward) << c.name;
    EXPECT_FALSE(*c.climb) << c.name;
  }
  // With the flags down, five frames must leave each object exactly at the origin, hence the exact
  // comparison.
  h.Frames(5);
  for (const auto& o : objects) EXPECT_EQ(o->transform().position(), Vector3(0, 0, 0));

  // The robot's flags share the car's names only: raising the car's moves no robot.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].name);
    // Movement is measured from here, so each flier's turn is judged by its own ten frames.
    const Vector3 start = objects[i]->transform().position();
    *cases[i].forward = true;
    *cases[i].climb = true;
    h.Frames(10);
    *cases[i].forward = false;
    *cases[i].climb = false;
    const Vector3 moved = objects[i]->transform().position() - start;
    // For the car, ten frames give 10 x 0.8 = 8 along x and 10 x 0.2 = 2 upwards. The robot covers
    // only 10 x 0.001 = 0.01 forward, still a hundred times the tolerance.
    EXPECT_NEAR(moved.x, 10 * cases[i].forwardStep, 1e-4f);
    EXPECT_NEAR(moved.y, 10 * cases[i].climbStep, 1e-4f);
    // The others stand where their own turn left them (or at 0, before it).
    for (int j = 0; j < 5; ++j)
      if (j != i) EXPECT_NEAR(objects[j]->transform().position().y, j < i ? 10 * cases[j].climbStep : 0, 1e-4f) << cases[j].name;
  }
}

TEST(Fliers, TheClimbFollowsTheFrameRate) {
  struct Case {
    float dt;
    float perSecond;
  };
  // The climb is a fixed 0.3 per frame, not scaled by the frame time: one second is 30 x 0.3 = 9
  // at 30 frames per second and 60 x 0.3 = 18 at 60.
  for (Case c : {Case{1.0f / 30, 9}, Case{1.0f / 60, 18}}) {
    engine::test::Harness h;
    h.dt = c.dt;
    engine::Ref<GameObject> bike;
    h.Fixture([&] { bike = &GameObject::Create("Bike"); bike->AddComponent<BikeflyContrloler>(); });
    // Needed before the flag is raised, since the first run lowers it. In the second round the
    // flag is still up from the first one until this frame.
    h.Frames(1);
    BikeflyContrloler::bike_trans_up_check = true;
    // Rounded rather than cut off, because 1 / dt in floating point may land just below the whole
    // number and lose a frame.
    const int frames = static_cast<int>(std::lround(1 / c.dt));
    h.Frames(frames);
    EXPECT_NEAR(bike->transform().position().y, c.perSecond, 1e-3f) << c.dt;
    // The bike is not turned here, so forward is z; its forward flag stays down and the climb
    // alone must not move it that way.
    EXPECT_EQ(bike->transform().position().z, 0);
  }
}

}  // namespace

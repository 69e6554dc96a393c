// The car and the bike on the ray-cast vehicle: speed over time at full throttle, braking
// distance, a kerb taken at speed, coasting to a stop with the controller off, reversing, the
// bike's roll spring and lean, a wheel never resting on a trigger, and the drawn model and its
// camera gliding between the physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "packages/driving/BikeController.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleCamera.h"
#include "packages/driving/VehicleRig.h"
#include "packages/motion/PoseInterpolator.h"

using namespace engine;
using packages::driving::BikeController;
using packages::driving::CarController;
using packages::driving::DriveInput;

namespace {

constexpr float kStep = 0.02f;

void Drive(test::Harness& h, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) h.engine().Step(kStep);
}

GameObject& Slab(const char* name, Vector3 center, Vector3 size, bool trigger = false) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(center);
  auto& box = g.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return g;
}

template <class Controller>
Controller& Vehicle(const char* name, bool bike, Vector3 at = {0, 0.1f, 0}) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(at);
  packages::driving::RigVehicle(g, bike ? packages::driving::BikeRig() : packages::driving::CarRig());
  auto& c = g.AddComponent<Controller>();
  c.readGamepad = false;
  return c;
}

struct Scene {
  test::Harness h;
  Ref<CarController> car;
  explicit Scene(bool bike = false) {
    h.Fixture([&] {
      Slab("Ground", {0, -0.5f, 0}, {400, 1, 400});
      car = bike ? static_cast<CarController*>(&Vehicle<BikeController>("Bike", true))
                 : &Vehicle<CarController>("Car", false);
    });
    Drive(h, 1);  // settle on the springs
  }
  CarController& c() { return *car.Get(); }
  RaycastVehicle& v() { return *c().GetComponent<RaycastVehicle>(); }
};

}  // namespace

TEST(CarDrivingTest, SettlesOnItsFourWheels) {
  Scene s;
  EXPECT_TRUE(s.v().running());
  EXPECT_EQ(s.v().groundedWheels(), 4);
  EXPECT_NEAR(s.v().forwardSpeed(), 0, 0.05f);
  // The chassis rides on its springs, clear of the ground.
  EXPECT_GT(s.c().transform().position().y, -0.1f);
  EXPECT_LT(s.c().transform().position().y, 0.2f);
}

TEST(CarDrivingTest, FullThrottleReachesTopSpeedInAFewSecondsAndHoldsIt) {
  Scene s;
  s.c().SetInput({1, 0, false});
  Drive(s.h, 1);
  const float afterOne = s.v().forwardSpeed();
  Drive(s.h, 5);
  const float afterSix = s.v().forwardSpeed();
  EXPECT_GT(afterOne, 4);  // it pulls away at once
  EXPECT_GT(afterSix, 0.9f * s.c().topSpeed);
  Drive(s.h, 4);
  EXPECT_LT(s.v().forwardSpeed(), s.c().topSpeed + 1.5f);
  // Straight ahead means straight ahead.
  EXPECT_NEAR(s.c().transform().position().x, 0, 0.5f);
  EXPECT_GT(s.c().transform().position().z, 100);
}

TEST(CarDrivingTest, BrakesToAStopWithinAShortDistance) {
  Scene s;
  s.c().SetInput({1, 0, false});
  Drive(s.h, 4);
  const float v0 = s.v().forwardSpeed();
  ASSERT_GT(v0, 15);
  const float z0 = s.c().transform().position().z;
  s.c().SetInput({-1, 0, false});
  float t = 0;
  while (s.v().forwardSpeed() > 0.6f && t < 10) {
    Drive(s.h, kStep);
    t += kStep;
  }
  const float distance = s.c().transform().position().z - z0;
  // At least 6 m/s^2 of deceleration.
  EXPECT_LT(distance, v0 * v0 / (2 * 6));
  EXPECT_LT(t, v0 / 6);
}

TEST(CarDrivingTest, ReversesOnceStoppedAndKeepsToTheReverseSpeed) {
  Scene s;
  s.c().SetInput({-1, 0, false});
  Drive(s.h, 6);
  EXPECT_LT(s.v().forwardSpeed(), -0.8f * s.c().reverseSpeed);
  EXPECT_GT(s.v().forwardSpeed(), -s.c().reverseSpeed - 1);
}

TEST(CarDrivingTest, SteeringRightTurnsRightAndAKerbAtSpeedDoesNotFlipIt) {
  Scene s;
  // A kerb 15 cm high across the road, taken at an angle while turning.
  Slab("Kerb", {0, 0.075f, 60}, {60, 0.15f, 40});
  s.c().SetInput({1, 0, false});
  Drive(s.h, 3);
  s.c().SetInput({1, 0.6f, false});
  Drive(s.h, 4);
  EXPECT_GT(s.c().transform().position().x, 2);  // it went right
  EXPECT_GT(s.c().transform().up().y, 0.9f);     // and it is on its wheels
  Drive(s.h, 2);
  EXPECT_GT(s.c().transform().up().y, 0.9f);
}

TEST(CarDrivingTest, DisabledControllerTakesNoInputAndTheCarRollsToAStop) {
  Scene s;
  s.c().SetInput({1, 0, false});
  Drive(s.h, 3);
  ASSERT_GT(s.v().forwardSpeed(), 10);
  s.c().SetEnabled(false);
  s.c().SetInput({1, 1, false});  // ignored while off
  Drive(s.h, 0.5f);
  const float v = s.v().forwardSpeed();
  EXPECT_EQ(s.v().engineForce(), 0);
  EXPECT_EQ(s.v().steering(), 0);
  Drive(s.h, 40);
  EXPECT_LT(std::abs(s.v().forwardSpeed()), 0.3f);
  EXPECT_LT(s.v().forwardSpeed(), v);
}

TEST(CarDrivingTest, HandBrakeSlowsTheCarThroughTheBackWheels) {
  Scene s;
  s.c().SetInput({1, 0, false});
  Drive(s.h, 3);
  const float v0 = s.v().forwardSpeed();
  s.c().SetInput({0, 0, true});
  Drive(s.h, 1);
  EXPECT_LT(s.v().forwardSpeed(), v0 - 3);
}

TEST(CarDrivingTest, WheelsRideOnSolidGroundNeverOnTriggers) {
  test::Harness h;
  Ref<CarController> car;
  h.Fixture([&] {
    Slab("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Slab("Zone", {0, 0.5f, 0}, {20, 1, 20}, true);  // a trigger volume round the car
    car = &Vehicle<CarController>("Car", false);
  });
  Drive(h, 1.5f);
  EXPECT_LT(car->transform().position().y, 0.2f);
  EXPECT_EQ(car->GetComponent<RaycastVehicle>()->groundedWheels(), 4);
}

TEST(BikeDrivingTest, StaysUprightThroughTurnsLeansIntoThemAndReportsItsSpeed) {
  Scene s(true);
  auto& bike = static_cast<BikeController&>(s.c());
  EXPECT_GT(bike.transform().up().y, 0.98f);
  bike.SetInput({1, 0, false});
  Drive(s.h, 3);
  EXPECT_NEAR(bike.currentSpeed, s.v().forwardSpeed() * 3.6f, 0.5f);
  EXPECT_GT(bike.currentSpeed, 30);
  bike.SetInput({1, 1, false});
  Drive(s.h, 1.5f);
  EXPECT_LT(bike.lean(), -5);  // a right turn leans the model right (negative roll about z)
  EXPECT_GT(bike.transform().up().y, 0.95f);
  bike.SetInput({1, -1, false});
  Drive(s.h, 2);
  EXPECT_GT(bike.lean(), 5);
  EXPECT_GT(bike.transform().up().y, 0.95f);
  bike.SetEnabled(false);
  EXPECT_EQ(bike.lean(), 0);
  // Off, it coasts on and does not fall over (the roll spring is not the controller's).
  const float before = s.v().forwardSpeed();
  Drive(s.h, 5);
  EXPECT_LT(s.v().forwardSpeed(), before);
  EXPECT_EQ(s.v().groundedWheels(), 4);
  EXPECT_GT(bike.transform().up().y, 0.9f);
}

TEST(RaycastVehicleTest, WithoutABodyItWaitsAndLogsInsteadOfFailing) {
  test::Harness h;
  Ref<RaycastVehicle> v;
  h.Fixture([&] {
    GameObject& g = GameObject::Create("NoBody");
    v = &g.AddComponent<RaycastVehicle>();
    v->wheels.push_back({});
  });
  Drive(h, 0.2f);
  EXPECT_FALSE(v->running());
  EXPECT_EQ(v->forwardSpeed(), 0);
  EXPECT_FALSE(v->wheel(7).grounded);
}

// Physics steps the car and the bike at 50 Hz; what is drawn must glide at any frame rate. Frame
// to frame the drawn model advances by the body's speed x the frame time, never standing still
// and never jumping, while the body itself stands still in the frames that ran no step; the
// follow camera, eased after the drawn model, advances as evenly.
TEST(VehicleDrawing, TheDrawnVehicleAndItsCameraAdvanceEvenlyAtAnyFrameRate) {
  struct Case {
    bool bike;
    float fps;
  };
  for (Case c : {Case{false, 30}, Case{false, 60}, Case{false, 144}, Case{true, 30}, Case{true, 60},
                 Case{true, 144}}) {
    SCOPED_TRACE(std::string(c.bike ? "bike" : "car") + " at " + std::to_string(static_cast<int>(c.fps)));
    test::Harness h;
    h.dt = 1.0f / c.fps;
    Ref<CarController> car;
    Ref<Transform> model, cam;
    h.Fixture([&] {
      Slab("Ground", {0, -0.5f, 0}, {400, 1, 2000});
      GameObject& g = GameObject::Create("Vehicle");
      g.transform().SetPosition({0, 0.1f, -60});
      model = &GameObject::Create("Model", &g.transform()).transform();
      packages::driving::RigVehicle(g, c.bike ? packages::driving::BikeRig() : packages::driving::CarRig());
      if (c.bike) {
        auto& b = g.AddComponent<BikeController>();
        b.leanPivot = model;  // leans the drawn model, as in the game
        car = &b;
      } else {
        car = &g.AddComponent<CarController>();
      }
      car->readGamepad = false;
      car->topSpeed = 12;
      GameObject& camera = GameObject::Create("Camera");
      camera.AddComponent<packages::driving::CarCamera>().target = &g.transform();
      cam = &camera.transform();
    });
    ASSERT_NE(car->GetComponent<packages::motion::PoseInterpolator>(), nullptr);
    h.Seconds(1);  // on its springs
    car->SetInput({1, 0, false});
    h.Seconds(4);  // at its top speed, the camera settled behind
    float drawn = model->position().z, body = car->transform().position().z, seen = cam->position().z;
    float worst = 0, camJerk = 0, lastCamStep = -1;
    int bodyStill = 0;
    for (int i = 0; i < static_cast<int>(c.fps); ++i) {
      h.Frames(1);
      const float expected = car->speed() * h.dt;
      const float step = model->position().z - drawn, bodyStep = car->transform().position().z - body,
                  camStep = cam->position().z - seen;
      drawn = model->position().z;
      body = car->transform().position().z;
      seen = cam->position().z;
      ASSERT_GT(expected, 0);
      EXPECT_GT(step, 0) << "frame " << i;
      worst = std::max(worst, std::abs(step - expected) / expected);
      bodyStill += bodyStep < 1e-4f;
      if (lastCamStep > 0) camJerk = std::max(camJerk, std::abs(camStep - lastCamStep) / lastCamStep);
      lastCamStep = camStep;
    }
    EXPECT_LT(worst, 0.2f);
    // Faster than the steps, some frames see no step at all: that is what the smoothing hides.
    if (c.fps > 50) EXPECT_GT(bodyStill, 0);
    // From one frame to the next the camera's step changes by a hair, not by the body's jumps.
    EXPECT_LT(camJerk, 0.02f);
    // The drawn model is never more than a step behind the body.
    EXPECT_LT(std::abs(model->position().z - car->transform().position().z), car->speed() * 0.02f + 1e-3f);

    if (c.bike) {
      // Steering, the bike leans its model, and the smoothing keeps the lean.
      car->SetInput({1, 1, false});
      h.Seconds(1);
      const auto* bike = static_cast<BikeController*>(car.Get());
      ASSERT_GT(std::abs(bike->lean()), 5);
      const Quaternion leaned = math::Euler(0, 0, bike->lean());
      const float off = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(model->localRotation(), leaned)))) * math::kRad2Deg;
      EXPECT_LT(off, 2) << "lean " << bike->lean();
    }
  }
}

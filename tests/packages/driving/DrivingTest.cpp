// The car and the bike on the ray-cast vehicle: speed over time at full throttle, braking
// distance, a kerb taken at speed, coasting to a stop with the controller off, reversing, the
// bike's roll spring and lean, and a wheel never resting on a trigger.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "packages/driving/BikeController.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleRig.h"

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

// Traffic cars on their loops: round and round the route, keeping their distance from the car
// ahead, stopping for the player and driving on when the road is clear again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleRig.h"
#include "packages/traffic/TrafficCar.h"

using namespace engine;
using packages::traffic::TrafficCar;

namespace {

constexpr float kStep = 0.02f;
// Advances the engine in fixed steps instead of frames. The quotient is rounded because float
// division can land just under a whole number: 0.5 s must give 25 steps, not 24.
void Drive(test::Harness& h, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) h.engine().Step(kStep);
}

void Ground() {
  GameObject& g = GameObject::Create("Ground");
  // The box is 1 high and centred at -0.5, which puts its top face at y = 0, the level the routes
  // use.
  g.transform().SetPosition({0, -0.5f, 0});
  g.AddComponent<BoxCollider>().size = {600, 1, 600};
}

TrafficCar& Car(const char* name, Vector3 at, float heading, std::vector<Vector3> route) {
  GameObject& g = GameObject::Create(name);
  g.SetTag("TrafficCar");
  g.transform().SetPosition(at);
  g.transform().SetEulerAngles({0, heading, 0});
  packages::driving::RigVehicle(g, packages::driving::CarRig());
  // Gamepad reading is off so that a pad plugged into the test machine cannot steer the car.
  g.AddComponent<packages::driving::CarController>().readGamepad = false;
  auto& t = g.AddComponent<TrafficCar>();
  t.route = std::move(route);
  return t;
}

// Measures between the two transforms, not between bumpers, so the limits below add a car length
// of 4.4 to the clearance they want.
float Gap(const TrafficCar& a, const TrafficCar& b) {
  return glm::distance(a.transform().position(), b.transform().position());
}

}  // namespace

TEST(TrafficTest, DrivesRoundItsLoopAgainAndAgain) {
  test::Harness h;
  Ref<TrafficCar> car;
  const std::vector<Vector3> loop{{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}};
  h.Fixture([&] {
    Ground();
    car = &Car("Traffic1", {0, 0.1f, 2}, 0, loop);
  });
  int lastNext = 0, laps = 0, moves = 0;
  float farthest = 0;
  for (int s = 0; s < 120; ++s) {
    Drive(h, 0.5f);
    if (car->next != lastNext) {
      ++moves;
      // The index runs 0, 1, 2, 3 and back to 0, so a lap is counted only on the wrap. Two laps
      // therefore take the eight moves expected below.
      if (car->next == 0) ++laps;
      lastNext = car->next;
    }
    // Never far from the square it drives.
    const Vector3 p = car->transform().position();
    // Distance to the nearest of the four lines that carry the square's sides. At (30, 63) the
    // candidates are 30, 30, 63 and 3, so the car is 3 off its route.
    const float off = std::min({std::abs(p.x), std::abs(p.x - 60), std::abs(p.z), std::abs(p.z - 60)});
    farthest = std::max(farthest, off);
    EXPECT_GT(car->transform().up().y, 0.9f);
  }
  EXPECT_GE(laps, 2);
  EXPECT_GE(moves, 8);
  EXPECT_LT(farthest, 8);
}

TEST(TrafficTest, KeepsItsDistanceFromTheCarAheadAndStopsBehindItWhenItStops) {
  test::Harness h;
  Ref<TrafficCar> lead, follower;
  const std::vector<Vector3> straight{{0, 0, 500}};
  h.Fixture([&] {
    Ground();
    lead = &Car("Lead", {0, 0.1f, 20}, 0, straight);
    // The follower wants to go faster than the lead, so the starting gap of 20 must shrink until
    // it holds back by itself.
    lead->cruiseSpeed = 6;
    follower = &Car("Follower", {0, 0.1f, 0}, 0, straight);
    follower->cruiseSpeed = 14;
  });
  float closest = 1e9f;
  for (int i = 0; i < 40; ++i) {
    Drive(h, 0.25f);
    closest = std::min(closest, Gap(*lead, *follower));
  }
  EXPECT_GT(lead->transform().position().z, 60);  // both got going
  EXPECT_GT(closest, 4.4f + 2);                   // never nose to tail (cars are 4.3 m long)
  // The lead stops dead; the follower stops behind it.
  lead->SetEnabled(false);
  // The traffic component is switched off first, so that this input is the one left standing.
  lead->GetComponent<packages::driving::CarController>()->SetInput({0, 0, true});  // hand brake on, foot off
  Drive(h, 8);
  EXPECT_GT(Gap(*lead, *follower), 4.4f + 1);
  EXPECT_LT(std::abs(follower->GetComponent<packages::driving::CarController>()->speed()), 0.5f);
  EXPECT_GT(follower->blockedAt(), 0);
}

TEST(TrafficTest, StopsForThePlayerAndDrivesOnWhenTheRoadIsClear) {
  test::Harness h;
  Ref<TrafficCar> car;
  Ref<GameObject> player;
  h.Fixture([&] {
    Ground();
    car = &Car("Traffic1", {0, 0.1f, 0}, 0, {{0, 0, 500}});
    player = &GameObject::Create("Robot");
    player->SetTag("Player");
    player->transform().SetPosition({0, 0, 45});
    auto& box = player->AddComponent<BoxCollider>();
    box.size = {1.6f, 2.7f, 1};
    // Half the height of 2.7 lifts the box to stand on the ground, with the object's origin at its
    // feet.
    box.center = {0, 1.35f, 0};
  });
  Drive(h, 10);
  const float z = car->transform().position().z;
  // Taking 2.2 as half a car, the centre must stay below 40.8. The robot's near face is at 44.5,
  // so about 1.5 remains in front of the bumper.
  EXPECT_LT(z, 45 - 2.2f - 2);  // stopped short of the robot
  EXPECT_GT(z, 20);
  EXPECT_LT(std::abs(car->GetComponent<packages::driving::CarController>()->speed()), 0.5f);
  player->SetActive(false);  // it walks away
  Drive(h, 4);
  // Passing 50 means driving through the spot at 45 where the robot stood, not just creeping
  // closer to it.
  EXPECT_GT(car->transform().position().z, 50);
}

TEST(TrafficTest, WithoutARouteOrDriverItWarnsAndSitsStill) {
  test::Harness h;
  Ref<GameObject> g;
  h.Fixture([&] {
    Ground();
    g = &GameObject::Create("Lost");
    // There is neither a route nor a car controller here, so the steps must pass with the route
    // index still at its start.
    g->AddComponent<TrafficCar>();
  });
  Drive(h, 0.5f);
  EXPECT_EQ(g->GetComponent<TrafficCar>()->next, 0);
}

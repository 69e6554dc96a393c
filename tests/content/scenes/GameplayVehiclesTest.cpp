// The vehicles in the real gameplay scene: the levels that open in a vehicle, each form's
// controls and camera after a change, a car driven into the harbour failing the level, and a
// rocket from the car's pod wrecking a traffic car.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/TimeController.h"
#include "packages/driving/CarController.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/weapons/WeaponLauncher.h"

using namespace scenetest;
using engine::Vector3;

namespace {

struct VehicleStart {
  int level;
  const char* form;
  const char* camera;
  const char* controls;
  double seconds;
};
class VehicleLevels : public SceneTest, public ::testing::WithParamInterface<VehicleStart> {};

TEST_P(VehicleLevels, OpenWithTheRobotsChangeAndTheVehicleAboveItsStart) {
  const VehicleStart v = GetParam();
  LoadGameplay(v.level);
  EXPECT_EQ(Level().currentPlayer->name(), v.form);
  EXPECT_TRUE(Active("TransformAnim"));
  EXPECT_FALSE(Active(v.form));
  EXPECT_FALSE(Active(v.controls));
  h.Seconds(v.seconds - 0.1);
  EXPECT_FALSE(Active(v.form));
  h.Seconds(0.2);
  EXPECT_TRUE(Active(v.form));
  EXPECT_TRUE(Active(v.camera));
  EXPECT_TRUE(Active(v.controls));
  EXPECT_FALSE(Active("TransformAnim"));
  const Vector3 start = Object("StartPoint" + std::to_string(v.level)).transform().position();
  const Vector3 at = Object(v.form).transform().position();
  EXPECT_NEAR(at.x, start.x, 0.2f);
  EXPECT_NEAR(at.z, start.z, 0.2f);
  h.Seconds(1);  // dropped onto its wheels
  EXPECT_LT(Object(v.form).transform().position().y, 0.3f);
  EXPECT_GT(Object(v.form).transform().up().y, 0.95f);
  EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Starts, VehicleLevels,
                         ::testing::Values(VehicleStart{4, "Car", "CarCam", "CarControls", 3.2},
                                           VehicleStart{6, "Bike", "BikeCam", "BikeControls", 4.1}));

TEST_F(SceneTest, ACarDrivenIntoTheHarbourFailsTheLevel) {
  LoadGameplay(4);
  h.Seconds(3.4);
  engine::GameObject& car = Object("Car");
  // On the harbour front, nose to the water.
  car.transform().SetPosition({30, 0.3f, -146});
  car.transform().SetEulerAngles({0, 180, 0});
  auto& drive = Get<packages::driving::CarController>("Car");
  drive.readGamepad = false;
  drive.SetInput({1, 0, false});
  h.Seconds(4);
  EXPECT_LT(car.transform().position().z, -152);
  // The failure: the clock held and the car's controls gone, the car left in view.
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_FALSE(Active("CarControls"));
  EXPECT_TRUE(Active("Car"));
}

TEST_F(SceneTest, RocketsFromTheCarsPodWreckATrafficCar) {
  LoadGameplay(4);
  h.Seconds(3.4);
  engine::GameObject& traffic = Object("TrafficCar1");
  engine::GameObject& car = Object("Car");
  // Park the player's car 25 m behind the traffic car, aiming at it.
  // The traffic car waits at a red light.
  traffic.GetComponent<packages::traffic::TrafficCar>()->SetEnabled(false);
  traffic.GetComponent<packages::driving::CarController>()->SetInput({0, 0, true});
  h.Seconds(2);
  const Vector3 t = traffic.transform().position();
  car.transform().SetPosition(t - traffic.transform().forward() * 25.0f + Vector3(0, 0.2f, 0));
  car.transform().SetRotation(traffic.transform().rotation());
  h.Seconds(1.5);  // settled on its springs
  auto& pod = Get<packages::weapons::WeaponLauncher>("Car/RocketMuzzleL");
  pod.fireRate = 0.04f;
  ASSERT_TRUE(pod.Shoot());
  ASSERT_TRUE(h.FramesUntil([&] { return !traffic.activeSelf(); }, 120));
  EXPECT_NE(engine::Find("WreckedCar"), nullptr);
  h.Seconds(2.1);
  EXPECT_EQ(engine::Find("WreckedCar"), nullptr);  // its pieces are gone
  EXPECT_FALSE(traffic.activeSelf());               // hidden, not destroyed
}

}  // namespace

// The vehicle models in play: their wheel bones turn with the physics wheels, the front ones
// steer, and the bike leans into a right turn to the right.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/physics/RaycastVehicle.h"
#include "packages/driving/BikeController.h"
#include "packages/driving/CarController.h"

namespace scenetest {
namespace {

float Angle(const engine::Transform& t) { return engine::math::Angle(t.localRotation(), engine::Quaternion(1, 0, 0, 0)); }

}  // namespace

TEST_F(SceneTest, TheCarsWheelsRollAndTheFrontOnesSteer) {
  LoadGameplay(4);
  h.Seconds(3.4);
  engine::GameObject& car = Object("Car");
  engine::Transform* wheel = car.transform().Find("Model/WheelRL");
  engine::Transform* hub = car.transform().Find("Model/SteerFL");
  ASSERT_TRUE(wheel && hub);
  auto& drive = Get<packages::driving::CarController>("Car");
  drive.readGamepad = false;
  drive.SetInput({1, 1, false});
  h.Seconds(1.5);
  // Rolled: the back wheel's bone is turned about x as far as its physics wheel.
  const auto* vehicle = car.GetComponent<engine::RaycastVehicle>();
  ASSERT_TRUE(vehicle);
  EXPECT_GT(Angle(*wheel), 1.0f);
  const engine::Vector3 axle = wheel->localRotation() * engine::Vector3(1, 0, 0);
  EXPECT_GT(axle.x, 0.99f) << "the wheel spins about its axle";
  // Steered right: the hub turns the wheel's front to the right.
  EXPECT_GT(vehicle->steering(), 1.0f);
  EXPECT_GT((hub->localRotation() * engine::Vector3(0, 0, 1)).x, 0.02f);
  EXPECT_LT(Angle(*car.transform().Find("Model/SteerFL")), 60.0f);
}

TEST_F(SceneTest, TheBikeLeansIntoATurn) {
  LoadGameplay(6);
  h.Seconds(4.2);
  engine::GameObject& bike = Object("Bike");
  engine::Transform* lean = bike.transform().Find("Model/Lean");
  ASSERT_TRUE(lean);
  auto& drive = Get<packages::driving::BikeController>("Bike");
  drive.readGamepad = false;
  drive.SetInput({1, 0, false});
  h.Seconds(2);
  EXPECT_LT(Angle(*lean), 3.0f) << "upright while going straight";
  drive.SetInput({1, 1, false});
  h.Seconds(0.5);
  const engine::Vector3 up = lean->localRotation() * engine::Vector3(0, 1, 0);
  EXPECT_GT(up.x, 0.05f) << "a right turn leans the top to the right";
}

}  // namespace scenetest

// Drives a RaycastVehicle from the virtual gamepad: throttle and reverse on one axis, steering on
// another, a brake button and a hand brake that locks the back wheels. Pressing against the
// direction of travel brakes first and drives the other way once the car has stopped. While the
// component is disabled it applies no input and the car rolls to a stop on its rolling brake.
//   motorForce     newtons on each driven wheel at full throttle
//   brakeForce     brake on every wheel at full brake
//   handBrakeForce extra brake on the back wheels while the hand brake is held
//   rollingBrake   brake with nothing pressed (engine braking and tyre drag)
//   topSpeed       metres per second forward; the engine stops pushing beyond it
//   reverseSpeed   metres per second backwards
//   maxSteer       wheel angle at full lock, degrees, at standstill
//   steerAtTopSpeed wheel angle at full lock at top speed, degrees (less, for stability)
//   steerRate      degrees per second the wheels turn towards the asked angle
//   throttleAxis, steerAxis   gamepad axes read each physics step
//   gasButton, brakeButton, handBrakeButton  gamepad buttons (the touch pedals; held = 1)
//   readGamepad    false: the driver sets the input with SetInput (traffic, tests)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RaycastVehicle;
}

namespace packages::driving {

// What a driver asks for: throttle -1..1 (negative reverses or brakes), steer -1..1 (right
// positive), hand brake.
struct DriveInput {
  float throttle = 0;
  float steer = 0;
  bool handBrake = false;
};

class CarController : public engine::Component {
  IRON_COMPONENT(CarController, engine::Component)

 public:
  float motorForce = 4000;
  float brakeForce = 60;
  float handBrakeForce = 120;
  float rollingBrake = 4;
  float topSpeed = 30;
  float reverseSpeed = 8;
  float maxSteer = 32;
  float steerAtTopSpeed = 9;
  float steerRate = 140;
  std::string throttleAxis = "Vertical";
  std::string steerAxis = "Horizontal";
  std::string gasButton = "Gas";
  std::string brakeButton = "Brake";
  std::string handBrakeButton = "Handbrake";
  bool readGamepad = true;

  void SetInput(const DriveInput& input) { input_ = input; }
  const DriveInput& input() const { return input_; }
  // Signed speed along the car's heading, metres per second.
  float speed() const;
  float steerAngle() const { return steer_; }
  // Metres driven while the controller was on (a gauge, and a yardstick for scripts).
  float odometer() const { return odometer_; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 protected:
  engine::RaycastVehicle* Vehicle();
  // Turns the asked input into engine force, brake and steering for this step.
  void Apply(engine::RaycastVehicle& vehicle, float dt);

  DriveInput input_;
  float steer_ = 0;
  float odometer_ = 0;
  float speedNow_ = 0;
  bool warned_ = false;
};

}  // namespace packages::driving

/*
 * Turns driver input into engine force, brakes and steering for a RaycastVehicle, one physics step
 * at a time. FixedUpdate refreshes input_ from the gamepad when readGamepad is set; otherwise
 * input_ holds what SetInput last stored. Either way Apply does the driving, so both kinds of
 * driver share the same limits. The steering angle is kept in steer_ between steps because the
 * wheels turn gradually.
 */
#include "packages/driving/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/time/Time.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace packages::driving {

IRON_CLASS(CarController) {
  c.Field("motorForce", &CarController::motorForce);
  c.Field("brakeForce", &CarController::brakeForce);
  c.Field("handBrakeForce", &CarController::handBrakeForce);
  c.Field("rollingBrake", &CarController::rollingBrake);
  c.Field("topSpeed", &CarController::topSpeed);
  c.Field("reverseSpeed", &CarController::reverseSpeed);
  c.Field("maxSteer", &CarController::maxSteer);
  c.Field("steerAtTopSpeed", &CarController::steerAtTopSpeed);
  c.Field("steerRate", &CarController::steerRate);
  c.Field("throttleAxis", &CarController::throttleAxis);
  c.Field("steerAxis", &CarController::steerAxis);
  c.Field("gasButton", &CarController::gasButton);
  c.Field("brakeButton", &CarController::brakeButton);
  c.Field("handBrakeButton", &CarController::handBrakeButton);
  c.Field("readGamepad", &CarController::readGamepad);
  c.Field("odometer", &CarController::odometer_);
  // Bound to the value the last Apply stored, whereas speed() asks the vehicle afresh.
  c.Field("speed", &CarController::speedNow_);
}

engine::RaycastVehicle* CarController::Vehicle() {
  engine::RaycastVehicle* v = GetComponent<engine::RaycastVehicle>();
  // warned_ is not cleared again, so a missing vehicle is logged once per component and not on
  // every physics step.
  if (!v && !warned_) {
    engine::log::Warning(className(), " on '", gameObject().name(), "' has no RaycastVehicle to drive");
    warned_ = true;
  }
  return v;
}

float CarController::speed() const {
  const engine::RaycastVehicle* v = GetComponent<engine::RaycastVehicle>();
  return v ? v->forwardSpeed() : 0;
}

// Apply moves on from the last angle, so a fresh start must begin with straight wheels.
void CarController::OnEnable() { steer_ = 0; }

void CarController::OnDisable() {
  // No driver: nothing pushes, the wheels straighten and the car coasts to a stop.
  input_ = {};
  steer_ = 0;
  if (engine::RaycastVehicle* v = GetComponent<engine::RaycastVehicle>()) {
    v->SetEngineForce(0);
    v->SetBrake(rollingBrake);
    v->SetRearBrake(0);
    v->SetSteering(0);
  }
}

void CarController::FixedUpdate() {
  if (readGamepad) {
    // With no pad found, input_ keeps its previous value.
    if (gamepad::VirtualGamepad* pad = gamepad::VirtualGamepad::Find()) {
      float throttle = pad->GetAxis(throttleAxis);
      if (pad->GetButton(gasButton)) throttle += 1;
      if (pad->GetButton(brakeButton)) throttle -= 1;
      // Axis and buttons add up before the clamp: axis 0.5 with gas held makes 1.5 and becomes 1,
      // while gas and brake held together cancel out.
      input_.throttle = engine::math::Clamp(throttle, -1.0f, 1.0f);
      input_.steer = engine::math::Clamp(pad->GetAxis(steerAxis), -1.0f, 1.0f);
      input_.handBrake = pad->GetButton(handBrakeButton);
    }
  }
  if (engine::RaycastVehicle* v = Vehicle()) Apply(*v, engine::Time::fixedDeltaTime());
}

void CarController::Apply(engine::RaycastVehicle& v, float dt) {
  const float speed = v.forwardSpeed();
  speedNow_ = speed;
  odometer_ += std::abs(speed) * dt;
  // SetInput stores values unchecked, so they are cleaned here. A NaN that got into steer_ would
  // stay, since each step starts from the last angle.
  const float throttle = engine::math::Clamp(std::isfinite(input_.throttle) ? input_.throttle : 0, -1.0f, 1.0f);
  const float steerIn = engine::math::Clamp(std::isfinite(input_.steer) ? input_.steer : 0, -1.0f, 1.0f);
  constexpr float kStopped = 0.6f;  // m/s under which pressing the other way drives that way

  // At most one of the two ends up non-zero. At 10 m/s a throttle of -0.5 gives brake 60 * 0.5 =
  // 30 and no force; at 0.5 m/s it gives force 4000 * -0.5 = -2000 and no brake. Beyond the speed
  // limit both stay 0.
  float force = 0, brake = 0;
  if (throttle > 0) {
    if (speed < -kStopped) brake = brakeForce * throttle;
    else if (speed < topSpeed) force = motorForce * throttle;
  } else if (throttle < 0) {
    if (speed > kStopped) brake = brakeForce * -throttle;
    else if (speed > -reverseSpeed) force = motorForce * throttle;
  } else {
    brake = rollingBrake;
  }
  v.SetEngineForce(force);
  v.SetBrake(brake);
  v.SetRearBrake(input_.handBrake ? handBrakeForce : 0);

  // Less lock at speed, so full steer on the motorway does not spin the car.
  const float t = topSpeed > 0 ? engine::math::Clamp01(std::abs(speed) / topSpeed) : 0;
  // At 15 m/s with the defaults t is 0.5, so full steer asks for 20.5 degrees.
  const float lock = engine::math::Lerp(maxSteer, steerAtTopSpeed, t);
  // With a step of 0.02 s the angle changes by at most 140 * 0.02 = 2.8 degrees.
  steer_ = engine::math::MoveTowards(steer_, steerIn * lock, steerRate * dt);
  v.SetSteering(steer_);
}

}  // namespace packages::driving

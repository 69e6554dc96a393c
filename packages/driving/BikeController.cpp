#include "packages/driving/BikeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/time/Time.h"

namespace packages::driving {

IRON_CLASS(BikeController) {
  c.Field("leanPivot", &BikeController::leanPivot);
  c.Field("maxLean", &BikeController::maxLean);
  c.Field("leanRate", &BikeController::leanRate);
  c.Field("currentSpeed", &BikeController::currentSpeed);
}

// A light machine: less push and brake for its mass than the car's, a little quicker.
BikeController::BikeController() {
  motorForce = 750;
  brakeForce = 14;
  handBrakeForce = 26;
  rollingBrake = 1;
  topSpeed = 32;
  reverseSpeed = 5;
  maxSteer = 26;
  steerAtTopSpeed = 7;
}

void BikeController::FixedUpdate() {
  CarController::FixedUpdate();
  const float dt = engine::Time::fixedDeltaTime();
  const float speed = CarController::speed();
  currentSpeed = speed * 3.6f;
  // Lean with the steering, more the faster it goes; none at a standstill.
  const float t = topSpeed > 0 ? engine::math::Clamp01(std::abs(speed) / topSpeed) : 0;
  const float target = maxSteer > 0 ? -steer_ / maxSteer * maxLean * std::sqrt(t) : 0;
  lean_ = engine::math::MoveTowards(lean_, engine::math::Clamp(target, -maxLean, maxLean), leanRate * dt);
  if (engine::Transform* pivot = leanPivot.Get()) pivot->SetLocalEulerAngles({0, 0, lean_});
}

void BikeController::OnDisable() {
  CarController::OnDisable();
  lean_ = 0;
  if (engine::Transform* pivot = leanPivot.Get()) pivot->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace packages::driving

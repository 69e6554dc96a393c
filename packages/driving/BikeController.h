// A motorbike on a RaycastVehicle: drives like the car (throttle, brake, steering, reverse, hand
// brake, top speed) while its model leans into the turns (the body is kept upright by its
// KeepUpright, which works on while the controller is off). Its current speed is readable.
//   leanPivot       the model part that leans (the body never does); optional
//   maxLean         degrees of lean at full lock and speed
//   leanRate        degrees per second the lean follows
//   currentSpeed    km/h along the heading, written every physics step (negative backwards)
#pragma once

#include "engine/core/Transform.h"
#include "packages/driving/CarController.h"

namespace packages::driving {

class BikeController : public CarController {
  IRON_COMPONENT(BikeController, CarController)

 public:
  BikeController();

  engine::Ref<engine::Transform> leanPivot;
  float maxLean = 28;
  float leanRate = 90;
  float currentSpeed = 0;

  float lean() const { return lean_; }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  float lean_ = 0;
};

}  // namespace packages::driving

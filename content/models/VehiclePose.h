// Turns a vehicle model's wheel bones with its physics wheels: each spins as far as its wheel has
// rolled, the steered ones turn with the vehicle's steering, and a bike's body leans into the
// turn. The vehicle is the first RaycastVehicle above the model (the player's forms and the
// traffic); without one (menus, the changes) the wheels stand still.
//   wheels        per physics wheel, the bone that spins; none: that wheel is not drawn
//   steers        per physics wheel, the bone that steers; none: it does not steer
//   lean          the bone that rolls in a turn (bikes); none for cars
//   leanPerSteer  degrees of lean per degree of steering at full lean speed
//   leanSpeed     metres per second from which the lean is full
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastVehicle.h"

namespace content {

class VehiclePose : public engine::Component {
  IRON_COMPONENT(VehiclePose, engine::Component)

 public:
  std::vector<engine::Ref<engine::Transform>> wheels;
  std::vector<engine::Ref<engine::Transform>> steers;
  engine::Ref<engine::Transform> lean;
  float leanPerSteer = 1.2f;
  float leanSpeed = 8;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::RaycastVehicle> vehicle_;
};

}  // namespace content

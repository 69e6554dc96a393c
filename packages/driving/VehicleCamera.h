// Follow cameras of the driving package: ride behind and above the vehicle along its heading,
// easing after it, and look at a point above it. Disabled, a camera stays where it is.
//   target         the vehicle followed (where it is drawn, when a PoseInterpolator smooths it)
//   distance       metres behind
//   height         metres above
//   lookHeight     the point looked at, metres above the vehicle
//   followRate     how fast the camera closes on its place (1/s)
//   turnRate       how fast it swings round behind a turning vehicle (1/s)
//   clearance      radius kept clear round the camera: walls, poles and the ground pull it in
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace packages::driving {

class VehicleCamera : public engine::Component {
  IRON_COMPONENT(VehicleCamera, engine::Component)

 public:
  engine::Ref<engine::Transform> target;
  float distance = 9;
  float height = 3.4f;
  float lookHeight = 1.2f;
  float followRate = 6;
  float turnRate = 3;
  float clearance = 0.3f;

  // Puts the camera in its place behind the target at once.
  void Snap();

  void OnEnable() override;
  void LateUpdate() override;

 protected:
  virtual float Roll() const { return 0; }
  float yaw_ = 0;
};

// The car's camera.
class CarCamera : public VehicleCamera {
  IRON_COMPONENT(CarCamera, VehicleCamera)
};

// The bike's camera: closer, and it tilts a little with the bike's lean.
//   bike       the bike controller whose lean it follows; optional
//   leanShare  part of the lean the camera takes
class BikeController;
class BikeCamera : public VehicleCamera {
  IRON_COMPONENT(BikeCamera, VehicleCamera)

 public:
  engine::Ref<BikeController> bike;
  float leanShare = 0.3f;

 protected:
  float Roll() const override;
};

}  // namespace packages::driving

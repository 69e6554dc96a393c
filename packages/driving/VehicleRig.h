// Puts a vehicle's physics on an object: a dynamic body with its centre of mass low down, the
// chassis box above the wheels, and a RaycastVehicle with its wheels. Front wheels steer, the
// back ones (the bike: its one back wheel pair) drive.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastVehicle.h"

namespace packages::driving {

struct VehicleRigSettings {
  float mass = 1200;                               // kilograms
  engine::Vector3 chassisSize{1.9f, 1.05f, 4.3f};  // up to the roof, so shots hit the cabin too
  float chassisBottom = 0.45f;                     // height of the box's underside over the ground at rest
  float centerOfMassHeight = 0.35f;                // low, so kerbs and hard turns do not roll it over
  float halfTrack = 0.85f;                         // wheel distance from the middle, sideways
  float frontZ = 1.35f, rearZ = -1.35f;            // axles along the body
  float wheelRadius = 0.4f;
  float restLength = 0.3f;
  float stiffness = 40;
  float grip = 2.0f;
  float rollInfluence = 0.05f;
  bool allWheelDrive = false;
  bool keepUpright = false;  // adds a KeepUpright roll spring (two-wheelers)
  // The child that is drawn (found by path under the vehicle when it is rigged): posed between
  // physics steps by a PoseInterpolator, so the vehicle glides at any frame rate. Empty, or no
  // such child: drawn where the body is.
  std::string drawnModel = "Model";
};

// The stock settings of the game's car and motorbike.
VehicleRigSettings CarRig();
VehicleRigSettings BikeRig();

// Adds (or reuses) the BoxCollider and Rigidbody and adds the RaycastVehicle, and the drawn
// model's PoseInterpolator.
engine::RaycastVehicle& RigVehicle(engine::GameObject& object, const VehicleRigSettings& settings);

}  // namespace packages::driving

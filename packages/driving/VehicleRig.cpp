/*
 * Builds a drivable physics object from a plain settings struct. CarRig and BikeRig supply the
 * numbers, and RigVehicle turns them into a collider, a body, four wheels and the optional
 * helpers. Box and body are looked up before being added, but the RaycastVehicle is added on every
 * call, so rig an object once.
 */
#include "packages/driving/VehicleRig.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/driving/KeepUpright.h"
#include "packages/motion/PoseInterpolator.h"

namespace packages::driving {

VehicleRigSettings CarRig() { return {}; }

// Fields not set here keep the car defaults, among them rear-wheel drive and the drawn model's
// name.
VehicleRigSettings BikeRig() {
  VehicleRigSettings s;
  s.mass = 260;
  s.chassisSize = {0.5f, 0.55f, 1.8f};
  s.chassisBottom = 0.4f;
  s.centerOfMassHeight = 0.3f;
  // One wheel each end, carried on two rays a hand apart so the body rests level on them.
  s.halfTrack = 0.14f;
  s.frontZ = 0.72f;
  s.rearZ = -0.72f;
  s.wheelRadius = 0.36f;
  s.restLength = 0.26f;
  s.stiffness = 45;
  s.grip = 2.2f;
  s.rollInfluence = 0.02f;
  s.keepUpright = true;
  return s;
}

engine::RaycastVehicle& RigVehicle(engine::GameObject& object, const VehicleRigSettings& s) {
  auto* box = object.GetComponent<engine::BoxCollider>();
  if (!box) box = &object.AddComponent<engine::BoxCollider>();
  box->size = s.chassisSize;
  // The object's origin is at ground level, so the box is raised by half its height: for the car
  // 0.45 + 1.05 / 2 = 0.975.
  box->center = {0, s.chassisBottom + s.chassisSize.y / 2, 0};
  auto* body = object.GetComponent<engine::Rigidbody>();
  if (!body) body = &object.AddComponent<engine::Rigidbody>();
  // KeepUpright skips kinematic bodies, so a reused body has to be made dynamic.
  body->isKinematic = false;
  body->useGravity = true;
  body->mass = s.mass;
  body->drag = 0.05f;
  body->angularDrag = 0.5f;
  body->SetCenterOfMass({0, s.centerOfMassHeight, 0});

  auto& vehicle = object.AddComponent<engine::RaycastVehicle>();
  // Mounts sit where the wheel centre is at full extension: the wheel touches the ground at rest
  // with the spring a little compressed.
  const float mountY = s.wheelRadius + s.restLength * 0.8f;
  // Wheels are stored front pair first and negative x first in each pair. The sign of z decides
  // steering and drive below, so frontZ must be positive and rearZ negative.
  for (float z : {s.frontZ, s.rearZ})
    for (float x : {-s.halfTrack, s.halfTrack}) {
      engine::WheelSettings w;
      w.mount = {x, mountY, z};
      w.radius = s.wheelRadius;
      w.restLength = s.restLength;
      w.maxTravel = s.restLength * 0.9f;
      w.stiffness = s.stiffness;
      // 2 * sqrt(stiffness) is critical damping for a unit mass; the factors take 30 percent of it
      // on compression and 50 on rebound. Stiffness 40 gives about 3.8 and 6.3.
      w.compressionDamping = 0.3f * 2 * std::sqrt(s.stiffness);
      w.relaxationDamping = 0.5f * 2 * std::sqrt(s.stiffness);
      w.grip = s.grip;
      w.rollInfluence = s.rollInfluence;
      w.steered = z > 0;
      w.driven = s.allWheelDrive || z < 0;
      vehicle.wheels.push_back(w);
    }
  if (s.keepUpright && !object.GetComponent<KeepUpright>()) object.AddComponent<KeepUpright>();
  // The interpolator goes on the vehicle object itself, which is where VehicleCamera looks for it
  // when this object is its target.
  if (engine::Transform* model = s.drawnModel.empty() ? nullptr : object.transform().Find(s.drawnModel)) {
    auto* smooth = object.GetComponent<motion::PoseInterpolator>();
    if (!smooth) smooth = &object.AddComponent<motion::PoseInterpolator>();
    smooth->visual = model;
  }
  return vehicle;
}

}  // namespace packages::driving

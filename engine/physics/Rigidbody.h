// Puts its object under physics: gravity, forces and collisions move it and the motion is written
// back to the transform every physics step. Colliders on the object and its children (up to the
// next body) make up its shape. Moving the transform from game code teleports the body.
//   mass         kilograms
//   drag         linear damping: the velocity shrinks by 1 / (1 + drag * dt) per step
//   angularDrag  the same for the spin
//   useGravity   false: gravity does not act on it
//   isKinematic  moved only by its transform or MovePosition; pushes others, is never pushed
//   constraints  RigidbodyConstraints bits freezing world axes of motion
// Angular quantities are in degrees: angular velocity in degrees per second, and torques act as
// if the angle were measured in degrees (a velocity-change torque of (0, 90, 0) adds 90 deg/s).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyProxy;
}  // namespace detail

enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

class Rigidbody final : public Component {
  IRON_COMPONENT(Rigidbody, Component)

 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  uint32_t constraints = kFreezeNone;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // degrees per second, world axes
  void SetAngularVelocity(Vector3 degreesPerSecond);
  float speed() const { return glm::length(velocity()); }

  // The body's pose (the transform's, once the step has written it back).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body in the next physics step: a kinematic body travels there (pushing what is in
  // the way), a dynamic one is put there keeping its velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  // Velocity of a world point fixed to the body (spin included).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  // Centre of mass in the object's space; by default the middle of its colliders.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;

  // What the body carries while it is out of the world (inactive, or not yet woken): the world
  // takes it over when the body is added and hands it back when the body leaves.
  struct Held {
    Vector3 velocity{0};
    Vector3 angularVelocity{0};    // radians per second
    Vector3 force{0}, torque{0};   // continuous, for the next step
    Vector3 deltaV{0}, deltaW{0};  // immediate velocity changes (radians for the spin)
    Vector3 impulse{0}, angularImpulse{0};
  };
  void Apply(Vector3 linear, Vector3 angularRadians, ForceMode mode);

  detail::BodyProxy* proxy_ = nullptr;
  Held held_;
  bool customCenter_ = false;
  Vector3 customCenterOfMass_{0};
  bool hasMove_ = false, hasTurn_ = false;
  Vector3 movePosition_{0};
  Quaternion moveRotation_{1, 0, 0, 0};
};

}  // namespace engine

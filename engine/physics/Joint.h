// Joints tie the body on their object to another body, or to the world when none is given. A
// joint whose load passes breakForce comes apart and is destroyed.
//   connectedBody    the other body; none ties it to its place in the world
//   anchor           the tie point in the object's space
//   breakForce       newtons; infinite never breaks
//   enableCollision  the two bodies still collide with each other
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct JointProxy;
}  // namespace detail

class Joint : public Component {
  IRON_COMPONENT(Joint, Component)

 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0, 0, 0};
  float breakForce = std::numeric_limits<float>::infinity();
  bool enableCollision = false;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint() = default;

 private:
  friend class detail::PhysicsWorld;
  detail::JointProxy* proxy_ = nullptr;
};

// Holds the two bodies in their present relative pose.
class FixedJoint final : public Joint {
  IRON_COMPONENT(FixedJoint, Joint)
};

// Lets the two bodies turn about one axis (a door, a wheel on an arm).
//   axis       in the object's space
//   useLimits  keep the turn between minAngle and maxAngle (degrees, 0 = the pose at creation)
class HingeJoint final : public Joint {
  IRON_COMPONENT(HingeJoint, Joint)

 public:
  Vector3 axis{1, 0, 0};
  bool useLimits = false;
  float minAngle = -90;
  float maxAngle = 90;
};

}  // namespace engine

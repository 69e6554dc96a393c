/*
 * Creates, removes and breaks the Bullet constraints behind hinge and fixed joints. CreateJoint
 * needs its bodies to be in the world and otherwise leaves the joint dirty for a later try.
 * DropJoint undoes it and marks the joint dirty again, and BreakJoints uses it for constraints
 * that Bullet has switched off. Both bodies list the joint while it exists, and those lists must
 * agree with j.a and j.b.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

void PhysicsWorld::CreateJoint(JointProxy& j) {
  Joint& joint = *j.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  BodyProxy* a = own ? own->proxy_ : nullptr;
  if (!a || a->dead || !a->inWorld) return;  // waits for its body
  BodyProxy* other = nullptr;
  if (Rigidbody* o = joint.connectedBody.Get()) {
    other = o->proxy_;
    if (!other || other->dead || !other->inWorld) return;  // waits for the other body
    if (other == a) {
      log::Error(joint.className(), " on '", joint.gameObject().name(), "' is connected to its own body");
      // Waiting would not help here, so the joint stops being dirty although it has no constraint.
      j.dirty = false;
      return;
    }
  }
  const Transform& t = joint.transform();
  Vector3 anchor = t.TransformPoint(joint.anchor);
  Quaternion frameRot = t.rotation();
  if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
    // Bullet turns a hinge about the z axis of its frames.
    Vector3 axis = math::Normalized(t.rotation() * hinge->axis);
    // A zero axis has no direction to turn about, so the object's own x axis is used.
    if (axis == Vector3(0)) axis = t.rotation() * Vector3(1, 0, 0);
    frameRot = math::FromToRotation(Vector3(0, 0, 1), axis);
  }
  btTransform world = Pose(anchor, frameRot);
  btRigidBody& bodyA = *a->body;
  // Without a connected body the joint holds to Bullet's shared fixed body, that is, to the world.
  btRigidBody& bodyB = other ? *other->body : btTypedConstraint::getFixedBody();
  // Both frames come from the same world pose, so the joint starts out satisfied and nothing
  // jerks. For an anchor at x = 2 and unrotated bodies at 0 and 5, the frames lie at 2 and -3.
  btTransform inA = bodyA.getWorldTransform().inverse() * world;
  btTransform inB = bodyB.getWorldTransform().inverse() * world;
  if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
    auto c = std::make_unique<btHingeConstraint>(bodyA, bodyB, inA, inB);
    if (hinge->useLimits) c->setLimit(hinge->minAngle * math::kDeg2Rad, hinge->maxAngle * math::kDeg2Rad);
    j.constraint = std::move(c);
  } else {
    j.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, inA, inB);
  }
  // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
  // negation.
  dynamics_->addConstraint(j.constraint.get(), !joint.enableCollision);
  j.a = a;
  j.b = other;
  a->joints.push_back(&j);
  if (other) other->joints.push_back(&j);
  j.dirty = false;
}

void PhysicsWorld::DropJoint(JointProxy& j) {
  // The world must let go of the constraint before it is freed. A joint that was never created has
  // no constraint and null bodies, and passes through both steps untouched.
  if (j.constraint) {
    dynamics_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  for (BodyProxy* b : {j.a, j.b})
    if (b) {
      b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
      b->body->activate(true);  // a sleeping body hanging on the joint falls now
    }
  j.a = j.b = nullptr;
  j.dirty = true;
  dirty_ = true;
}

void PhysicsWorld::BreakJoints() {
  for (auto& up : joints_) {
    JointProxy& j = *up;
    // Bullet disables a constraint whose impulse exceeds its breaking threshold, so a disabled one
    // is treated as broken.
    if (j.dead || !j.constraint || j.constraint->isEnabled()) continue;
    Joint* joint = j.joint;
    DropJoint(j);
    j.dirty = false;  // broken for good
    if (joint) Engine::Current().Destroy(*joint);
  }
}

}  // namespace engine::detail

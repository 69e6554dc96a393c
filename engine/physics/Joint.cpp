/*
 * Enters each joint into the current engine's physics world while it is enabled, and registers the
 * joint classes' fields by name.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

IRON_CLASS(Joint) {
  c.Field("connectedBody", &Joint::connectedBody);
  c.Field("anchor", &Joint::anchor);
  c.Field("breakForce", &Joint::breakForce);
  c.Field("enableCollision", &Joint::enableCollision);
}
IRON_CLASS(FixedJoint) {}
IRON_CLASS(HingeJoint) {
  c.Field("axis", &HingeJoint::axis);
  c.Field("useLimits", &HingeJoint::useLimits);
  c.Field("minAngle", &HingeJoint::minAngle);
  c.Field("maxAngle", &HingeJoint::maxAngle);
}

void Joint::OnEnable() { Engine::Current().System<PhysicsSystem>().world().Register(*this); }

void Joint::OnDisable() {
  // Goes through the proxy's own world, not the current engine, so the joint leaves the world that
  // holds its proxy.
  if (proxy_) proxy_->world->Unregister(*this);
}

}  // namespace engine

/*
 * Gives game code control of one body's motion: velocities, pushes, move targets, centre of mass
 * and sleep. Once Live returns a Bullet body, calls act on it directly; until then velocities and
 * pushes gather in held_, so a body can be set up before the world has taken it over. The AddForce
 * and AddTorque family ends in Apply, which sorts by mode. Spin is in degrees at the public
 * velocity and torque methods but in radians in held_, Apply and Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

IRON_CLASS(Rigidbody) {
  c.Field("mass", &Rigidbody::mass);
  c.Field("drag", &Rigidbody::drag);
  c.Field("angularDrag", &Rigidbody::angularDrag);
  c.Field("useGravity", &Rigidbody::useGravity);
  c.Field("isKinematic", &Rigidbody::isKinematic);
  c.Field("constraints", &Rigidbody::constraints);
  c.Op("WakeUp", &Rigidbody::WakeUp);
  c.Op("Sleep", &Rigidbody::Sleep);
}

namespace {
// The Bullet body, once it holds the body's state; before that the component's held values do.
btRigidBody* Live(detail::BodyProxy* p) { return p && p->heldApplied ? p->body.get() : nullptr; }
}  // namespace

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsSystem>().world().Register(*this); }

void Rigidbody::OnDisable() {
  if (proxy_) proxy_->world->Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = Live(proxy_)) return FromBt(b->getLinearVelocity());
  return held_.velocity;
}

// A live kinematic body ignores the call. The linear factor keeps an axis whose factor is 0 at
// rest, and the body is woken because Bullet does not move a sleeping one.
void Rigidbody::SetVelocity(Vector3 v) {
  if (btRigidBody* b = Live(proxy_)) {
    if (isKinematic) return;
    b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
    b->activate(true);
    return;
  }
  held_.velocity = v;
}

Vector3 Rigidbody::angularVelocity() const {
  Vector3 w = held_.angularVelocity;
  if (btRigidBody* b = Live(proxy_)) w = FromBt(b->getAngularVelocity());
  // Both sources are in radians, so one conversion serves them: a stored spin of pi reads as 180.
  return w * math::kRad2Deg;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
  Vector3 w = degreesPerSecond * math::kDeg2Rad;
  if (btRigidBody* b = Live(proxy_)) {
    if (isKinematic) return;
    b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
    b->activate(true);
    return;
  }
  held_.angularVelocity = w;
}

// A pending move target wins, so code that calls MovePosition reads its own target back. After
// that the world is asked, because the Bullet body's origin is its centre of mass and not the
// object's position.
Vector3 Rigidbody::position() const {
  if (hasMove_) return movePosition_;
  if (proxy_ && proxy_->heldApplied) return proxy_->world->BodyObjectPosition(*proxy_);
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (hasTurn_) return moveRotation_;
  if (btRigidBody* b = Live(proxy_)) return FromBt(b->getWorldTransform().getRotation());
  return transform().rotation();
}

// Only records the target, without touching the body or the transform; a second call before it is
// used replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
  hasMove_ = true;
  movePosition_ = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  hasTurn_ = true;
  moveRotation_ = q;
}

// Takes the angular part in radians, so callers convert first. Kinematic bodies drop the push
// whether live or not. Without a live body the pushes add up in held_, with forces, impulses and
// velocity changes kept apart because each acts on the motion differently.
void Rigidbody::Apply(Vector3 linear, Vector3 angular, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody* b = Live(proxy_);
  const float dt = Engine::Current().clock().fixedDeltaTime;
  if (!b) {
    switch (mode) {
      case ForceMode::Force:
        held_.force += linear, held_.torque += angular;
        break;
      case ForceMode::Acceleration:
        // The linear part becomes a force using the mass at this moment; the turn becomes the spin
        // gained in one step, so 50 rad/s² at a step of 0.02 s adds 1 rad/s.
        held_.force += linear * mass, held_.deltaW += angular * dt;
        break;
      case ForceMode::Impulse:
        held_.impulse += linear, held_.angularImpulse += angular;
        break;
      case ForceMode::VelocityChange:
        held_.deltaV += linear, held_.deltaW += angular;
        break;
    }
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(ToBt(linear));
      b->applyTorque(ToBt(angular));
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies forces by the inverse mass, so dividing by it here cancels the mass: 3
      // m/s² on 4 kg is applied as 12 N.
      b->applyCentralForce(ToBt(linear) / b->getInvMass());
      // The spin part does not depend on the inertia: change the spin by what one step adds.
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(angular * dt) * b->getAngularFactor());
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(ToBt(linear));
      b->applyTorqueImpulse(ToBt(angular));
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + ToBt(linear) * b->getLinearFactor());
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(angular) * b->getAngularFactor());
      break;
  }
  // Bullet's force calls do not wake a body, so a real push must; a zero push leaves a sleeping
  // body asleep.
  if (linear != Vector3(0) || angular != Vector3(0)) b->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { Apply(force, Vector3(0), mode); }

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  Apply(rotation() * localForce, Vector3(0), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  Apply(Vector3(0), torque * math::kDeg2Rad, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
  Apply(Vector3(0), rotation() * localTorque * math::kDeg2Rad, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  // A push off the centre also turns the body: torque r x F (a physical torque, not in degrees).
  Vector3 torque = glm::cross(worldPoint - worldCenterOfMass(), force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // These ignore the mass; do the same for the turn by going through the inertia at unit mass.
    if (btRigidBody* b = Live(proxy_)) {
      // The inverse inertia shrinks with mass, so multiplying by the mass leaves the spin of a
      // unit-mass body: an inverse mass of 0.5 gives a factor of 2. Zero inverse mass gives no
      // spin.
      Vector3 spin = FromBt(b->getInvInertiaTensorWorld() * ToBt(torque)) *
                     (b->getInvMass() > 0 ? 1 / b->getInvMass() : 0);
      Apply(force, spin, mode);
      return;
    }
  }
  // Calls Apply directly because AddTorque would scale this torque as if it were in degrees.
  Apply(force, torque, mode);
}

// Adds the spin's share, w x r, which needs radians: at 180 degrees per second, a point 2 m from
// the axis gains about 6.28 m/s.
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  Vector3 w = angularVelocity() * math::kDeg2Rad;
  return velocity() + glm::cross(w, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
  if (customCenter_) return customCenterOfMass_;
  if (proxy_) {
    proxy_->world->Flush();  // parts added since the last step count
    // Dividing by the world scale brings the offset into the object's space, where a custom centre
    // is given: 2 at scale 4 becomes 0.5. An axis scaled to almost nothing yields 0 instead of a
    // huge or undefined value.
    Vector3 s = transform().lossyScale();
    auto safe = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.f : a / b; };
    return Vector3(safe(proxy_->comOffset.x, s.x), safe(proxy_->comOffset.y, s.y),
                   safe(proxy_->comOffset.z, s.z));
  }
  return Vector3(0);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  customCenter_ = true;
  customCenterOfMass_ = local;
  // The body's origin depends on this centre, so the world is told that the shape is out of date.
  // Without a proxy the value waits in the component.
  if (proxy_) proxy_->world->MarkShapeDirty(*proxy_);
}

void Rigidbody::ResetCenterOfMass() {
  customCenter_ = false;
  if (proxy_) proxy_->world->MarkShapeDirty(*proxy_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // Flushed before the origin is read, so that parts added since the last step count in it.
  if (proxy_) proxy_->world->Flush();
  if (btRigidBody* b = Live(proxy_)) return FromBt(b->getWorldTransform().getOrigin());
  return transform().TransformPoint(centerOfMass());
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Live(proxy_);
  // Only the sleeping state counts: a body that is not live yet, or merely wants to sleep, reads
  // as awake.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Live(proxy_)) b->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* b = Live(proxy_);
  if (!b || isKinematic) return;
  // Both velocities are cleared so that the body does not resume its old motion when something
  // wakes it.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine

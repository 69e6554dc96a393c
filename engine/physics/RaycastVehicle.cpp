/*
 * Keeps a vehicle registered with the physics world while it is enabled and reports its speed and
 * wheels. Speed comes from the Rigidbody on the same object, wheel answers from state_, which
 * these methods only read. An empty state_ therefore gives no grounded wheels and default wheel
 * states.
 */
#include "engine/physics/RaycastVehicle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

IRON_CLASS(RaycastVehicle) {
  c.Field("engineForce", &RaycastVehicle::engineForce_);
  c.Field("brake", &RaycastVehicle::brake_);
  c.Field("steering", &RaycastVehicle::steering_);
}

void RaycastVehicle::OnEnable() {
  // A missing Rigidbody only brings a warning; the vehicle is registered all the same.
  if (!GetComponent<Rigidbody>())
    log::Warning("RaycastVehicle on '", gameObject().name(), "' has no Rigidbody to ride on");
  Engine::Current().System<PhysicsSystem>().world().Register(*this);
}

void RaycastVehicle::OnDisable() {
  if (proxy_) proxy_->world->Unregister(*this);
}

float RaycastVehicle::forwardSpeed() const {
  const Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return 0;
  // The projection drops sideways and vertical motion: 10 m/s at 60 degrees to forward reads as 5.
  return glm::dot(body->velocity(), transform().forward());
}

int RaycastVehicle::groundedWheels() const {
  int n = 0;
  for (const WheelState& s : state_) n += s.grounded ? 1 : 0;
  return n;
}

WheelState RaycastVehicle::wheel(size_t index) const {
  return index < state_.size() ? state_[index] : WheelState{};
}

}  // namespace engine

// Base of every collider: a shape that other colliders bump into or, as a trigger, pass through.
// A collider moves with the nearest enabled Rigidbody on its object or above it; without one it is
// static level geometry (moving its transform still moves it).
//   isTrigger   reports overlaps (OnTriggerEnter/Exit) instead of colliding
//   center      offset of the shape in the object's space
//   friction    surface friction (Bullet multiplies the two touching values)
//   bounciness  restitution, 0 (dead) to 1 (elastic); also multiplied
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct ColliderProxy;
}  // namespace detail

class Collider : public Component {
  IRON_COMPONENT(Collider, Component)

 public:
  bool isTrigger = false;
  Vector3 center{0, 0, 0};
  float friction = 0.5f;
  float bounciness = 0;

  // World-space box around the shape (from the authored values, registered or not).
  Bounds bounds() const;
  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The shape as authored, in the collider's own space.
  ColliderShape shape() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  virtual ColliderShape Describe() const = 0;
  // Box around the shape in the collider's own space, before scaling.
  virtual Bounds LocalBounds() const = 0;

 private:
  friend class detail::PhysicsWorld;
  detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine

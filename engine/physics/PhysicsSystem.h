// The physics world of one engine context (Bullet inside). Steps once per physics step after
// every component's FixedUpdate: follows the transforms game code moved, steps the world, writes
// the bodies' motion back and delivers the contacts to the components of both objects.
#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void FixedStep(float dt) override;

  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  int bodyCount() const;      // bodies in the world
  int colliderCount() const;  // colliders in the world

  detail::PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace engine

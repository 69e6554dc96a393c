/*
 * Owns one physics world for as long as the system lives and passes the fixed step, settings and
 * counts to it.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<detail::PhysicsWorld>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete PhysicsWorld type to
// delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) { world_->Step(dt); }

Vector3 PhysicsSystem::gravity() const { return world_->gravity(); }
void PhysicsSystem::SetGravity(Vector3 g) { world_->SetGravity(g); }
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  world_->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return world_->LayersIgnored(a, b); }
int PhysicsSystem::bodyCount() const { return world_->bodyCount(); }
int PhysicsSystem::colliderCount() const { return world_->colliderCount(); }

}  // namespace engine

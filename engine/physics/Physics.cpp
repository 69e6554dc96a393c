/*
 * Hands physics queries and settings to the world of the current engine context, which is looked
 * up again at each call. Nothing is kept here between calls, so the same call made under another
 * context reaches another world. Masks, distances and trigger choices pass through unchanged.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {
detail::PhysicsWorld& World() { return Engine::Current().System<PhysicsSystem>().world(); }
}  // namespace

// The hit keeps a Ref rather than a transform, so the collider is resolved at each call and an
// empty one gives null.
Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  // The null hit tells the world that only the yes or no is wanted.
  return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggers triggers) {
  return World().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggers triggers) {
  return World().OverlapSphere(center, radius, layerMask, triggers);
}

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(Vector3 g) { World().SetGravity(g); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World().LayersIgnored(layerA, layerB);
}

}  // namespace engine

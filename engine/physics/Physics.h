// Queries against the physics world of the current engine context, and its global settings.
// Layers are the objects' layer numbers 0..31; a mask has bit (1 << layer) set for each layer
// to consider. Queries ignore triggers unless asked.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;      // none for a static collider
  Transform* transform() const;  // the collider's transform, null when none
};

struct Physics {
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // First collider along the ray within maxDistance; direction need not be unit length.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // First collider a sphere of `radius` meets when swept along the ray.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders touching or inside the sphere, in a stable order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  // Objects on these two layers pass through each other (read when their colliders first meet).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine

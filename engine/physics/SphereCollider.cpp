/*
 * Describes the sphere to the physics code, with the radius in size.x, made positive if negative.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

IRON_CLASS(SphereCollider) { c.Field("radius", &SphereCollider::radius); }

ColliderShape SphereCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.size = Vector3(std::abs(radius), 0, 0);
  return s;
}

}  // namespace engine

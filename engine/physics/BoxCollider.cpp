/*
 * Describes a box to the physics world, with negative edge lengths made positive.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

IRON_CLASS(BoxCollider) { c.Field("size", &BoxCollider::size); }

ColliderShape BoxCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = glm::abs(size);
  return s;
}

}  // namespace engine

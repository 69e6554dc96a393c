/*
 * Gives a capsule's shape and its local box, both treating a direction outside 0 to 2 as the y
 * axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

IRON_CLASS(CapsuleCollider) {
  c.Field("radius", &CapsuleCollider::radius);
  c.Field("height", &CapsuleCollider::height);
  c.Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  int axis = direction >= 0 && direction <= 2 ? direction : 1;
  // Packs radius, height and axis into one vector.
  s.size = Vector3(std::abs(radius), std::abs(height), static_cast<float>(axis));
  return s;
}

Bounds CapsuleCollider::LocalBounds() const {
  float r = std::abs(radius);
  Vector3 size(2 * r);
  int axis = direction >= 0 && direction <= 2 ? direction : 1;
  // Never shorter than the two caps: radius 0.5 and height 0.2 give 1.
  size[axis] = std::max(std::abs(height), 2 * r);
  return Bounds(center, size);
}

}  // namespace engine

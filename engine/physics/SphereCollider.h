// A sphere-shaped collider.
//   radius  in the object's space (the largest scale axis applies)
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  IRON_COMPONENT(SphereCollider, Collider)

 public:
  float radius = 0.5f;

 protected:
  ColliderShape Describe() const override;
  Bounds LocalBounds() const override { return Bounds(center, Vector3(2 * radius)); }
};

}  // namespace engine

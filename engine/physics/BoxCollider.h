// A box-shaped collider.
//   size  full edge lengths in the object's space
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  IRON_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 size{1, 1, 1};

 protected:
  ColliderShape Describe() const override;
  Bounds LocalBounds() const override { return Bounds(center, size); }
};

}  // namespace engine

// A capsule-shaped collider (a walking body's usual shape).
//   radius     of the two end caps
//   height     end to end, caps included (a height below 2 radius gives a sphere)
//   direction  the long axis: 0 x, 1 y, 2 z
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  IRON_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

 protected:
  ColliderShape Describe() const override;
  Bounds LocalBounds() const override;
};

}  // namespace engine

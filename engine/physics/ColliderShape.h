// What a collider asks the physics world for, in the collider's own space before scaling. The
// world compares it every step, so edits to a collider's fields take effect at the next step.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct MeshData;

struct ColliderShape {
  enum class Kind : uint8_t { None, Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

  Kind kind = Kind::None;
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};  // box: full size; sphere: radius in x; capsule: radius, height, axis (0, 1, 2)
  const MeshData* mesh = nullptr;
  bool trigger = false;
  float friction = 0.5f;
  float bounciness = 0;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine

// Triangle geometry handed to the physics world and the navigation bake: positions and index
// triples. A triangle's front faces the way cross(b - a, c - a) points, so a floor's triangles
// run clockwise seen from above in our axes. Mesh colliders hold it through a shared pointer, so
// one mesh can back many colliders and is never copied.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine

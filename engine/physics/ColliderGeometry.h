// World-space triangles of a collider, for the navigation bake. Fronts face out, the way
// MeshData describes; spheres and capsules come out as their boxes.
#pragma once

#include <vector>

namespace engine {

class Collider;

// Appends x, y, z triples to `vertices` and index triples to `triangles`.
void AppendWorldTriangles(const Collider& collider, std::vector<float>& vertices,
                          std::vector<int>& triangles);

}  // namespace engine

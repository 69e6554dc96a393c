// An axis-aligned box in world or local space, as centre and half size.
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

// A default box is a single point at the origin, so encapsulating into it always takes in the
// origin; start from a first point instead.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size

  Bounds() = default;
  // Takes the full size and halves it: size 4 is stored as extents 2.
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Expects lo <= hi on each axis; otherwise the extents turn negative.
  void SetMinMax(Vector3 lo, Vector3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(Vector3 p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  // Points on the faces count as inside.
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // Boxes that only touch also intersect.
  bool Intersects(const Bounds& b) const {
    Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }
};

}  // namespace engine

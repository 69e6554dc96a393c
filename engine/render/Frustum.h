// The six planes of a view volume, taken from a view-projection matrix, for skipping objects the
// view cannot see.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Frustum {
 public:
  Frustum() = default;  // contains everything
  explicit Frustum(const glm::mat4& viewProjection);
  // True unless the box lies wholly outside one plane (a box near a corner may pass).
  bool Intersects(const Bounds& box) const;

 private:
  Vector4 planes_[6]{};
  bool everything_ = true;
};

// The world box around a local box moved by `localToWorld`.
Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local);

}  // namespace engine

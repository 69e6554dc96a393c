#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) : everything_(false) {
  // Rows of the matrix combined (Gribb and Hartmann): inside means dot(plane, (p, 1)) >= 0.
  Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
}

bool Frustum::Intersects(const Bounds& box) const {
  if (everything_) return true;
  for (const Vector4& p : planes_) {
    Vector3 n(p);
    // The box's distance along the plane normal at its most inside corner.
    float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + p.w + reach < 0) return false;
  }
  return true;
}

Bounds TransformBounds(const glm::mat4& m, const Bounds& local) {
  Vector3 center = Vector3(m * Vector4(local.center, 1));
  Vector3 e = local.extents;
  Vector3 extents(0);
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vector3(m[axis])) * e[axis];
  Bounds out;
  out.center = center;
  out.extents = extents;
  return out;
}

}  // namespace engine

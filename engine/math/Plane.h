// A plane as a unit normal and a signed distance from the origin: the points p with
// dot(normal, p) + distance == 0. The positive side is the one the normal points to.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  // Through `point`, facing `inNormal` (normalised here).
  Plane(Vector3 inNormal, Vector3 point)
      : normal(math::Normalized(inNormal)), distance(-glm::dot(normal, point)) {}
  // Through three points, facing cross(b - a, c - a); three points on a line give a zero normal.
  Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

  void Set3Points(Vector3 a, Vector3 b, Vector3 c) {
    normal = math::Normalized(glm::cross(b - a, c - a));
    distance = -glm::dot(normal, a);
  }
  float GetDistanceToPoint(Vector3 p) const { return glm::dot(normal, p) + distance; }
  // True on the positive side; a point on the plane is not.
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0; }
  // Distance along the ray from `origin` in direction `direction` (unit) to the plane. False when
  // the ray runs parallel (enter 0) or the plane lies behind the origin (enter negative).
  bool Raycast(Vector3 origin, Vector3 direction, float& enter) const {
    const float along = glm::dot(direction, normal);
    const float from = -glm::dot(origin, normal) - distance;
    if (std::abs(along) < 1e-12f) {
      enter = 0;
      return false;
    }
    enter = from / along;
    return enter > 0;
  }
};

}  // namespace engine

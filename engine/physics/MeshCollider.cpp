/*
 * Turns the shared mesh into the shape and the local box that the base collider asks for.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

IRON_CLASS(MeshCollider) { c.Field("convex", &MeshCollider::convex); }

ColliderShape MeshCollider::Describe() const {
  ColliderShape s;
  // Kind::None: present but collides with nothing. A hull needs points, a surface triangles.
  if (!mesh || mesh->positions.empty() || (!convex && mesh->indices.size() < 3)) return s;
  s.kind = convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
  // Only a raw pointer goes into the shape, so this component's shared pointer has to keep the
  // geometry alive meanwhile.
  s.mesh = mesh.get();
  return s;
}

Bounds MeshCollider::LocalBounds() const {
  Bounds b(center, Vector3(0));
  if (!mesh || mesh->positions.empty()) return b;
  Vector3 lo = mesh->positions[0], hi = lo;
  for (const Vector3& p : mesh->positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The offset is added once, after the scan: points from x = -1 to 3 with center.x = 2 give a box
  // from 1 to 5.
  b.SetMinMax(lo + center, hi + center);
  return b;
}

}  // namespace engine

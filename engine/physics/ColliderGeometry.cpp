#include "engine/physics/ColliderGeometry.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshData.h"

namespace engine {

namespace {

void AddVertex(std::vector<float>& v, Vector3 p) { v.insert(v.end(), {p.x, p.y, p.z}); }

// A box from its eight world corners (corner i has bit 0 for x, 1 for y, 2 for z at the high
// end). Each face is wound so that it faces away from the box's middle, whatever the rotation
// or a mirroring scale did to it.
void AppendCuboid(const Vector3 (&corner)[8], std::vector<float>& verts, std::vector<int>& tris) {
  const int base = static_cast<int>(verts.size() / 3);
  Vector3 middle(0);
  for (const Vector3& c : corner) {
    AddVertex(verts, c);
    middle += c * 0.125f;
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (int high = 0; high < 2; ++high) {
      int quad[4], n = 0;
      for (int i = 0; i < 8; ++i)
        if (((i >> axis) & 1) == high) quad[n++] = i;
      int ring[4] = {quad[0], quad[1], quad[3], quad[2]};  // round the face
      Vector3 a = corner[ring[0]], b = corner[ring[1]], c = corner[ring[2]], d = corner[ring[3]];
      Vector3 outward = (a + b + c + d) * 0.25f - middle;
      if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(ring[1], ring[3]);
      tris.insert(tris.end(), {base + ring[0], base + ring[1], base + ring[2]});
      tris.insert(tris.end(), {base + ring[0], base + ring[2], base + ring[3]});
    }
  }
}

void AppendMesh(const Transform& t, const ColliderShape& s, std::vector<float>& verts,
                std::vector<int>& tris) {
  const MeshData& m = *s.mesh;
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vector3& p : m.positions) AddVertex(verts, t.TransformPoint(p + s.center));
  // A mirroring scale turns every triangle over; put the winding back.
  Vector3 scale = t.lossyScale();
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  const size_t n = m.positions.size();
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    if (mirrored) std::swap(b, c);
    tris.insert(tris.end(),
                {base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c)});
  }
}

}  // namespace

void AppendWorldTriangles(const Collider& collider, std::vector<float>& verts, std::vector<int>& tris) {
  const ColliderShape s = collider.shape();
  const Transform& t = collider.transform();
  Vector3 corner[8];
  switch (s.kind) {
    case ColliderShape::Kind::None:
      return;
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh:
      AppendMesh(t, s, verts, tris);
      return;
    case ColliderShape::Kind::Box: {
      Vector3 lo = s.center - s.size * 0.5f, hi = s.center + s.size * 0.5f;
      for (int i = 0; i < 8; ++i)
        corner[i] = t.TransformPoint(Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
      break;
    }
    default: {  // spheres and capsules block as their world box
      Bounds b = collider.bounds();
      Vector3 lo = b.min(), hi = b.max();
      for (int i = 0; i < 8; ++i)
        corner[i] = Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
      break;
    }
  }
  AppendCuboid(corner, verts, tris);
}

}  // namespace engine

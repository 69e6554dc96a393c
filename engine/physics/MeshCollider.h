// A collider made from triangle geometry. Convex: the hull of the vertices, usable on a moving
// body (one per shattered fragment). Not convex: the triangles themselves, for static level
// geometry; on a moving body it falls back to the hull with a warning.
//   mesh    the geometry, shared (an empty mesh collides with nothing)
//   convex  use the hull
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshData.h"

namespace engine {

class MeshCollider final : public Collider {
  IRON_COMPONENT(MeshCollider, Collider)

 public:
  std::shared_ptr<const MeshData> mesh;
  bool convex = false;

  void SetMesh(MeshData data) { mesh = std::make_shared<const MeshData>(std::move(data)); }

 protected:
  ColliderShape Describe() const override;
  Bounds LocalBounds() const override;
};

}  // namespace engine

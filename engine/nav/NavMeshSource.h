// Marks level geometry the navigation mesh is baked from when the scene loads: the colliders of
// this object (and of its children), plus an optional mesh. Walkable ground is whatever faces up
// gently enough; walls and blocks carve the walkable area. Triggers and colliders moved by a
// dynamic body are left out.
//   includeChildren  take the children's colliders too
//   mesh             extra triangles in this object's space (fronts facing the way MeshData says)
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/MeshData.h"

namespace engine {

class NavMeshSource final : public Component {
  IRON_COMPONENT(NavMeshSource, Component)

 public:
  bool includeChildren = true;
  std::shared_ptr<const MeshData> mesh;

  void Awake() override;
};

}  // namespace engine

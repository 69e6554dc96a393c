// Hands its object's mesh to the MeshRenderer beside it. `sharedMesh` may be shared by many
// objects (a city's boxes); `mesh()` is this object's own copy, made on first request, so editing
// it (slicing, deforming) leaves the others alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  IRON_COMPONENT(MeshFilter, Component)

 public:
  const MeshPtr& sharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh);
  // This object's own copy; an empty mesh if there was none.
  const MeshPtr& mesh();
  // The given mesh becomes this object's own; it is not copied again.
  void SetMesh(MeshPtr mesh);

 private:
  MeshPtr mesh_;
  bool owned_ = false;
};

}  // namespace engine

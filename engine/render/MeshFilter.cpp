/*
 * Tracks in owned_ whether the held mesh is private: mesh() clones a shared one once, and
 * SetSharedMesh or a null SetMesh clears the flag.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"

namespace engine {

IRON_CLASS(MeshFilter) {}

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  owned_ = false;
}

const MeshPtr& MeshFilter::mesh() {
  if (!owned_) {
    mesh_ = mesh_ ? mesh_->Clone() : Mesh::Create(gameObject().name());
    owned_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  owned_ = mesh_ != nullptr;
}

}  // namespace engine

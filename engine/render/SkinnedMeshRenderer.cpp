#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"

namespace engine {

IRON_CLASS(SkinnedMeshRenderer) {}

void SkinnedMeshRenderer::OnEnable() {
  Renderer::OnEnable();
  EnabledSet<SkinnedMeshRenderer>::Add(*this);
}

void SkinnedMeshRenderer::OnDisable() {
  EnabledSet<SkinnedMeshRenderer>::Remove(*this);
  Renderer::OnDisable();
}

void SkinnedMeshRenderer::Palette(std::vector<glm::mat4>& out) const {
  out.clear();
  if (!mesh) return;
  const glm::mat4 toObject = glm::inverse(transform().localToWorldMatrix());
  const size_t n = mesh->inverseBind.size();
  out.resize(n, glm::mat4(1));
  for (size_t i = 0; i < n; ++i) {
    Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
    // Without its bone a vertex stays where the mesh was modelled.
    out[i] = bone ? toObject * bone->localToWorldMatrix() * mesh->inverseBind[i] : glm::mat4(1);
  }
}

}  // namespace engine

/*
 * Keeps the list of enabled skinned renderers up to date and turns bone transforms into the
 * matrices that skin the mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

IRON_CLASS(SkinnedMeshRenderer) {}

void SkinnedMeshRenderer::OnEnable() {
  Renderer::OnEnable();
  if (Engine* e = Engine::TryCurrent()) {
    auto& list = e->System<SkinnedRenderers>().items;
    // The list holds plain pointers, one per renderer: the search stops a second entry, and
    // OnDisable takes the pointer out again.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  }
}

void SkinnedMeshRenderer::OnDisable() {
  if (Engine* e = Engine::TryCurrent())
    if (auto* s = e->FindSystem<SkinnedRenderers>()) std::erase(s->items, this);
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

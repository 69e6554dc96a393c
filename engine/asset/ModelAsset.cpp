#include "engine/asset/ModelAsset.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

int ModelAsset::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string ModelAsset::NodePath(int node) const {
  std::string path;
  for (int n = node; n >= 0 && n < static_cast<int>(nodes.size()); n = nodes[static_cast<size_t>(n)].parent)
    path = path.empty() ? nodes[static_cast<size_t>(n)].name : nodes[static_cast<size_t>(n)].name + "/" + path;
  return path;
}

std::shared_ptr<AnimationClip> ModelAsset::FindClip(std::string_view name) const {
  for (const auto& c : clips)
    if (c->name == name) return c;
  return nullptr;
}

size_t ModelAsset::TriangleCount() const {
  size_t n = 0;
  for (const auto& m : meshes) n += m.mesh->TriangleCount(0);
  return n;
}

GameObject& InstantiateModel(const ModelAsset& model, Transform* parent) {
  if (Engine* e = Engine::TryCurrent()) {
    TextureLibrary& library = e->System<TextureLibrary>();
    for (const ModelTexture& t : model.textures)
      if (library.Find(t.name) == 0) library.Set(t.name, t.width, t.height, t.rgba);
  }
  if (model.nodes.empty()) return GameObject::Create(model.name, parent);
  std::vector<Transform*> made(model.nodes.size(), nullptr);
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    Transform* p = n.parent >= 0 ? made[static_cast<size_t>(n.parent)] : parent;
    GameObject& g = GameObject::Create(n.name, p);
    g.transform().SetLocalPosition(n.position);
    g.transform().SetLocalRotation(n.rotation);
    g.transform().SetLocalScale(n.scale);
    made[i] = &g.transform();
  }
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const int mi = model.nodes[i].mesh;
    if (mi < 0) continue;
    const ModelMesh& mm = model.meshes[static_cast<size_t>(mi)];
    auto& r = made[i]->gameObject().AddComponent<SkinnedMeshRenderer>();
    r.mesh = mm.mesh;
    for (int b : mm.boneNodes) r.bones.emplace_back(made[static_cast<size_t>(b)]);
    std::vector<MaterialPtr> mats;
    for (int m : mm.materials)
      mats.push_back(m >= 0 ? model.materials[static_cast<size_t>(m)] : Material::Create("Standard", "Default"));
    r.SetSharedMaterials(std::move(mats));
  }
  return made[0]->gameObject();
}

}  // namespace engine

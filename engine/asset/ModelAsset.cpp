/*
 * Looks up parts of a loaded model, prepares its data and builds scene objects from it.
 * CutRigidParts splits a skinned mesh into one rigid mesh per bone and submesh; InstantiateModel
 * hangs those on the bone objects, or adds a skinned renderer instead, depending on the drawing
 * mode. ThinKeys drops animation keys that interpolation can restore closely enough. The bone
 * lists of a mesh share one order, and so do its submeshes and materials, since they are matched
 * by index.
 */
#include "engine/asset/ModelAsset.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

int ModelAsset::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// Walks up through the parents and puts each name in front, giving for example "Body/Arm/Hand". A
// parent index outside the node list ends the walk.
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

// Fills rigidParts[bone][submesh], replacing earlier contents. It must run before a model is
// instantiated with RigidParts, which draws nothing for a mesh whose list is empty.
void CutRigidParts(ModelMesh& mm) {
  const SkinnedMesh& sm = *mm.mesh;
  const size_t bones = sm.inverseBind.size();
  const auto& pos = sm.mesh->vertices();
  const auto& nor = sm.mesh->normals();
  const auto& uv = sm.mesh->uv();
  // The bone with the largest of the four weights; on a tie the earlier slot wins.
  auto heaviest = [&](size_t v) {
    const BoneWeights& w = v < sm.weights.size() ? sm.weights[v] : BoneWeights();
    size_t best = 0;
    for (size_t k = 1; k < 4; ++k)
      if (w.weight[k] > w.weight[best]) best = k;
    return static_cast<size_t>(w.bone[best]);
  };
  const auto subMeshes = static_cast<size_t>(sm.mesh->subMeshCount());
  mm.rigidParts.assign(bones, std::vector<MeshPtr>(subMeshes));
  for (size_t b = 0; b < bones; ++b) {
    const glm::mat4& toBone = sm.inverseBind[b];
    // The inverse transpose keeps normals perpendicular to the surface when the bone matrix scales
    // unevenly.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toBone)));
    for (size_t s = 0; s < subMeshes; ++s) {
      // Maps old vertex indices to those of this part, -1 meaning not copied yet. A vertex used by
      // several parts is copied into each.
      std::vector<int> remap(pos.size(), -1);
      std::vector<Vector3> p, n;
      std::vector<Vector2> t;
      std::vector<uint32_t> tris;
      const auto& tri = sm.mesh->GetTriangles(static_cast<int>(s));
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        // The first corner decides for the whole triangle, so one that spans a joint goes to a
        // single bone and is neither split nor drawn twice.
        if (heaviest(tri[i]) != b) continue;
        for (size_t c = 0; c < 3; ++c) {
          const uint32_t v = tri[i + c];
          if (remap[v] < 0) {
            remap[v] = static_cast<int>(p.size());
            // Positions are stored in the bone's space, so the part needs no offset of its own
            // when it is hung on the bone.
            p.push_back(Vector3(toBone * glm::vec4(pos[v], 1)));
            n.push_back(glm::normalize(normals * (v < nor.size() ? nor[v] : Vector3(0, 1, 0))));
            t.push_back(v < uv.size() ? uv[v] : Vector2(0));
          }
          tris.push_back(static_cast<uint32_t>(remap[v]));
        }
      }
      // The entry stays null, which InstantiateModel skips.
      if (tris.empty()) continue;
      auto part = Mesh::Create(sm.mesh->name + "/" + (b < sm.boneNames.size() ? sm.boneNames[b] : std::to_string(b)) +
                               "/" + std::to_string(s));
      part->SetVertices(std::move(p));
      part->SetNormals(std::move(n));
      part->SetUVs(std::move(t));
      part->SetTriangles(std::move(tris), 0);
      mm.rigidParts[b][s] = part;
    }
  }
}

namespace {
// Keeps key i of `keys` when the curve from the last kept key to key i + 1 misses any key
// between them by more than `close` allows.
template <class Key, class Between, class Close>
void Thin(std::vector<Key>& keys, Between between, Close close) {
  if (keys.size() < 3) return;
  std::vector<Key> kept{keys.front()};
  size_t anchor = 0;
  for (size_t i = 1; i + 1 < keys.size(); ++i) {
    const Key &a = keys[anchor], &b = keys[i + 1];
    bool fits = true;
    // Tests all keys since the last kept one, not just key i, so that small errors cannot add up
    // over a long run. Values 0, 1, 2 at times 0, 1, 2 lose the middle key; 0, 5, 2 keep it.
    for (size_t k = anchor + 1; k <= i && fits; ++k) {
      const float span = b.time - a.time;
      const float t = span > 0 ? (keys[k].time - a.time) / span : 0.0f;
      fits = close(between(a.value, b.value, t), keys[k].value);
    }
    if (!fits) {
      kept.push_back(keys[i]);
      anchor = i;
    }
  }
  // The first and last keys always stay, so the curve covers the same span of time.
  kept.push_back(keys.back());
  kept.shrink_to_fit();
  keys = std::move(kept);
}
}  // namespace

// Each curve is thinned on its own, so afterwards the three may have different key times.
void ThinKeys(PartCurves& part) {
  const auto lerp = [](const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; };
  Thin(part.position, lerp, [](const Vector3& a, const Vector3& b) { return glm::length(a - b) <= 5e-4f; });
  Thin(part.scale, lerp, [](const Vector3& a, const Vector3& b) { return glm::length(a - b) <= 1e-4f; });
  // 1 - |cos(half the angle)| below 3e-7: a tenth of a degree apart.
  Thin(
      part.rotation, [](const Quaternion& a, const Quaternion& b, float t) { return math::Slerp(a, b, t); },
      [](const Quaternion& a, const Quaternion& b) { return 1.0f - std::fabs(glm::dot(a, b)) <= 3e-7f; });
}

GameObject& InstantiateModel(const ModelAsset& model, Transform* parent, ModelDrawing drawing) {
  // Textures are registered by name only where the library has none, so further instances do not
  // set them again and an existing texture of that name wins.
  if (Engine* e = Engine::TryCurrent()) {
    TextureLibrary& library = e->System<TextureLibrary>();
    for (const ModelTexture& t : model.textures)
      if (library.Find(t.name) == 0) library.Set(t.name, t.width, t.height, t.rgba);
  }
  if (model.nodes.empty()) return GameObject::Create(model.name, parent);
  std::vector<Transform*> made(model.nodes.size(), nullptr);
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    // A parent has to come before its children in the node list, because its entry in `made` is
    // null until it is created.
    Transform* p = n.parent >= 0 ? made[static_cast<size_t>(n.parent)] : parent;
    GameObject& g = GameObject::Create(n.name, p);
    g.transform().SetLocalPosition(n.position);
    g.transform().SetLocalRotation(n.rotation);
    g.transform().SetLocalScale(n.scale);
    made[i] = &g.transform();
  }
  // A second pass, because a mesh may name bones that come later in the list than its own node.
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const int mi = model.nodes[i].mesh;
    if (mi < 0) continue;
    const ModelMesh& mm = model.meshes[static_cast<size_t>(mi)];
    std::vector<MaterialPtr> mats;
    for (int m : mm.materials)
      mats.push_back(m >= 0 ? model.materials[static_cast<size_t>(m)] : Material::Create("Standard", "Default"));
    if (drawing == ModelDrawing::RigidParts) {
      for (size_t b = 0; b < mm.rigidParts.size() && b < mm.boneNodes.size(); ++b) {
        // rigidParts and boneNodes are matched by index, so both must use the same bone order.
        Transform& bone = *made[static_cast<size_t>(mm.boneNodes[b])];
        for (size_t sub = 0; sub < mm.rigidParts[b].size() && sub < mats.size(); ++sub) {
          if (!mm.rigidParts[b][sub]) continue;
          // One object a material, as a primitive part would be: effects that swap a part's
          // material (a droid dissolving) take the whole of it.
          GameObject& part =
              GameObject::Create(bone.gameObject().name() + (mats[sub] ? "." + mats[sub]->name : std::string()), &bone);
          part.AddComponent<MeshFilter>().SetSharedMesh(mm.rigidParts[b][sub]);
          part.AddComponent<MeshRenderer>().SetSharedMaterial(mats[sub]);
        }
      }
      continue;
    }
    auto& r = made[i]->gameObject().AddComponent<SkinnedMeshRenderer>();
    r.mesh = mm.mesh;
    // The order of boneNodes is kept, since the vertex weights refer to bones by index.
    for (int b : mm.boneNodes) r.bones.emplace_back(made[static_cast<size_t>(b)]);
    r.SetSharedMaterials(std::move(mats));
  }
  // The first node stands for the model. Any other node without a parent hangs beside it under
  // `parent`, not below it.
  return made[0]->gameObject();
}

}  // namespace engine

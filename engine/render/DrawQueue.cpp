/*
 * Turns the enabled mesh renderers into instanced batches in two stages. Gather takes a snapshot
 * of the scene as one item per drawn sub-mesh, with its texture and shader resolved; Batch then
 * runs once per view over that snapshot, filtering items, choosing levels of detail, sorting and
 * merging. An object moved after Gather keeps its old place until the next one. Batch is const but
 * works in scratch arrays belonging to the queue, so two calls on one queue must not overlap.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/EnabledSet.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// The match is exact and case-sensitive, so "standard" counts as unknown; known tells that apart
// from a real "Standard".
ShaderKind ShaderKindOf(const std::string& name, bool* known) {
  static const std::pair<const char*, ShaderKind> kKinds[] = {
      {"Standard", ShaderKind::Standard}, {"Burn", ShaderKind::Burn},
      {"Dissolve", ShaderKind::Dissolve}, {"Unlit", ShaderKind::Unlit},
      {"Particle", ShaderKind::Particle},
  };
  for (const auto& [n, k] : kKinds)
    if (name == n) {
      if (known) *known = true;
      return k;
    }
  if (known) *known = false;
  return ShaderKind::Standard;
}

float ViewScale::Pixels(float metres, float distance) const {
  if (!perspective) return metres * pixelsPerMetre;
  // At 600 pixels a metre, 2 m across covers 120 pixels from 10 m away. The floor on the distance
  // avoids dividing by zero when the eye is inside an object's bounding sphere.
  return metres * pixelsPerMetre / std::max(distance, 1e-3f);
}

ViewScale ViewScale::Of(const glm::mat4& projection, float heightPixels) {
  ViewScale v;
  // Row 1 of either projection maps view-space y to clip y: 1 / tan(fov / 2), or 1 / half height.
  v.pixelsPerMetre = std::fabs(projection[1][1]) * heightPixels * 0.5f;
  // Column 2, row 3 feeds view z into clip w: it is -1 in a perspective matrix and 0 in a parallel
  // one.
  v.perspective = projection[2][3] != 0;
  return v;
}

// Stops at the first level that is missing or too rough, so levels must run from fine to coarse.
// At 623 pixels a metre and 20 m, an error of 0.02 m shows as 0.62 pixels and passes, while 0.05 m
// shows as 1.56 and ends the search. The result refers to the pointer passed in or to one among
// the mesh's levels, so the mesh must outlive it.
const MeshPtr& ChooseLod(const MeshPtr& mesh, float scale, float distance, const ViewScale& view) {
  if (!mesh || view.pixelsPerMetre <= 0) return mesh;
  const MeshPtr* best = &mesh;
  for (const MeshLod& lod : mesh->lods()) {
    if (!lod.mesh || view.Pixels(lod.error * scale, distance) > kLodErrorPixels) break;
    best = &lod.mesh;
  }
  return *best;
}

TextureId DrawQueue::Resolve(const std::string& name, const TextureLibrary* textures) {
  if (name.empty() || !textures) return 0;
  // Ids are stable per name and new names only append, so the map stays right until the count grows.
  if (textures->size() != textureCount_) {
    textureIds_.clear();
    textureCount_ = textures->size();
  }
  auto it = textureIds_.find(name);
  if (it != textureIds_.end()) return it->second;
  TextureId id = textures->Find(name);
  // The warned set outlives the id map, so a name warns once even after the map is cleared.
  // "white" is left out because 0 is its real id.
  if (id == 0 && name != "white" && warned_.insert("texture " + name).second)
    log::Warning("renderer: no texture named '", name, "'; drawing it white");
  // Misses are stored too, which spares a search per item; they are looked up again once the
  // texture count changes.
  textureIds_.emplace(name, id);
  return id;
}

void DrawQueue::Gather(const TextureLibrary* textures) {
  items_.clear();
  EnabledSet<Renderer>::ForEach([&](Renderer& any) {
    auto* r = dynamic_cast<MeshRenderer*>(&any);
    if (!r || r->destroyPendingInHierarchy()) return;
    GameObject& o = r->gameObject();
    {
      MeshFilter* filter = o.GetComponent<MeshFilter>();
      if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) return;
      const MeshPtr& mesh = filter->sharedMesh();
      const auto& materials = r->sharedMaterials();
      glm::mat4 model = o.transform().localToWorldMatrix();
      Bounds world = TransformBounds(model, mesh->bounds());
      // The first three columns of the matrix are the object's axes in world space, so the longest
      // gives the largest stretch: a scale of (1, 3, 2) gives 3. Using the largest keeps the
      // level-of-detail error from being underestimated.
      const float scale = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])),
                                              glm::dot(Vector3(model[1]), Vector3(model[1])),
                                              glm::dot(Vector3(model[2]), Vector3(model[2]))}));
      // A sub-mesh without a material slot is not drawn.
      int slots = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
      for (int i = 0; i < slots; ++i) {
        if (mesh->GetTriangles(i).empty()) continue;
        const Material* m = materials[static_cast<size_t>(i)].get();
        RenderItem item;
        item.mesh = mesh;
        item.subMesh = i;
        item.scale = scale;
        item.layer = o.layer();
        item.castShadows = r->castShadows;
        item.worldBounds = world;
        item.instance.model = model;
        if (m) {
          bool known = true;
          item.shader = ShaderKindOf(m->shader, &known);
          // The "shader " prefix keeps these entries apart from the "texture " ones in the same
          // set.
          if (!known && warned_.insert("shader " + m->shader).second)
            log::Warning("renderer: unknown shader '", m->shader, "' (material '", m->name, "' on '",
                         o.Path(), "'); drawing it as Standard");
          item.texture = Resolve(m->mainTexture(), textures);
          Color c = m->color();
          item.instance.color = {c.r, c.g, c.b, c.a};
          // This inner scale is the texture's tiling and hides the object's stretch, which
          // item.scale already holds.
          Vector2 offset = m->mainTextureOffset(), scale = m->GetTextureScale("_MainTex");
          item.instance.texST = {offset.x, offset.y, scale.x, scale.y};
          item.instance.params = {m->HasProperty("_BurnLevel") ? m->GetFloat("_BurnLevel") : 0.0f,
                                  m->HasProperty("_Visibility") ? m->GetFloat("_Visibility") : 1.0f, 0, 0};
        } else {
          // No material: a loud magenta, as a missing material should be noticed.
          item.shader = ShaderKind::Unlit;
          item.instance.color = {1, 0, 1, 1};
          item.instance.texST = {0, 0, 1, 1};
          item.instance.params = {0, 1, 0, 0};
        }
        items_.push_back(std::move(item));
      }
    }
  });
}

// Leaves both view scales at zero pixels a metre, so meshes draw in full detail and nothing is
// dropped for being small.
void DrawQueue::Batch(const Frustum& frustum, int cullingMask, Vector3 eye, bool castersOnly,
                      DrawList3D& out) const {
  BatchOptions options;
  options.cullingMask = cullingMask;
  options.eye = eye;
  options.castersOnly = castersOnly;
  Batch(frustum, options, out);
}

void DrawQueue::Batch(const Frustum& frustum, const BatchOptions& o, DrawList3D& out) const {
  out.Clear();
  order_.clear();
  // Indexed by item, not by place in order_. Entries of skipped items may be stale, so read it
  // only through indices in order_.
  drawn_.resize(items_.size());
  const Vector3 eye = o.eye;
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const RenderItem& it = items_[i];
    if (o.castersOnly && (!it.castShadows || it.shader == ShaderKind::Particle)) continue;
    // A mask of 5 lets through layers 0 and 2; a layer outside 0 to 31 has no bit and passes any
    // mask. Items dropped here or by the caster test are not counted as culled.
    if (it.layer >= 0 && it.layer < 32 && !((o.cullingMask >> it.layer) & 1)) continue;
    if (!frustum.Intersects(it.worldBounds)) {
      ++out.culled;
      continue;
    }
    const float radius = glm::length(it.worldBounds.extents);
    // Distance to the sphere around the bounds: a centre 10 m away with radius 2 gives 8, and an
    // eye inside the sphere gives 0.
    const float nearest = std::max(glm::length(it.worldBounds.center - eye) - radius, 0.0f);
    if (!o.castersOnly && o.detail.pixelsPerMetre > 0 && o.detail.Pixels(2 * radius, nearest) < kMinDrawPixels) {
      ++out.culled;
      continue;
    }
    // The distance was measured from o.eye, so a shadow pass that sets casterView must pass the
    // camera's eye, not the light's position.
    if (o.castersOnly && (radius < o.minCasterMetres ||
                          (o.casterView.pixelsPerMetre > 0 &&
                           o.casterView.Pixels(2 * radius, nearest) < kMinCasterPixels))) {
      ++out.culled;
      continue;
    }
    // Points into items_ or a mesh it holds, which stays put until the next Gather.
    drawn_[i] = &ChooseLod(it.mesh, it.scale, nearest, o.detail);
    order_.push_back(i);
  }
  auto transparent = [](const RenderItem& it) { return it.shader == ShaderKind::Particle; };
  auto distance2 = [&](const RenderItem& it) {
    Vector3 d = it.worldBounds.center - eye;
    return glm::dot(d, d);
  };
  std::stable_sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
    const RenderItem &a = items_[ia], &b = items_[ib];
    bool ta = transparent(a), tb = transparent(b);
    // True when only b is transparent, which puts a first.
    if (ta != tb) return tb;  // opaque first
    if (ta) return distance2(a) > distance2(b);
    // The key uses the mesh of the chosen level, so near and far copies of one object can fall
    // into different batches.
    auto ka = std::make_tuple(a.shader, drawn_[ia]->get(), a.subMesh, a.texture);
    auto kb = std::make_tuple(b.shader, drawn_[ib]->get(), b.subMesh, b.texture);
    if (ka != kb) return ka < kb;
    // Near to far inside a batch, so the depth test spares the GPU the hidden fragments.
    return distance2(a) < distance2(b);
  });
  out.instances.reserve(order_.size());
  for (uint32_t index : order_) {
    const RenderItem& it = items_[index];
    const MeshPtr& mesh = *drawn_[index];
    bool t = transparent(it);
    DrawBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
    // Comparing with the last batch alone is enough for opaque items, which the sort has grouped.
    // Transparent ones merge only when neighbours in depth: textures A, B, A stay three batches,
    // which keeps far-to-near blending right.
    bool joins = last && last->mesh == mesh && last->subMesh == it.subMesh && last->shader == it.shader &&
                 last->texture == it.texture && last->transparent == t;
    if (!joins) {
      DrawBatch b;
      b.mesh = mesh;
      b.subMesh = it.subMesh;
      b.shader = it.shader;
      b.texture = it.texture;
      b.transparent = t;
      b.twoSided = !mesh->closed() || it.shader == ShaderKind::Dissolve;
      b.firstInstance = static_cast<uint32_t>(out.instances.size());
      out.batches.push_back(std::move(b));
      last = &out.batches.back();
    }
    // Opaque instances arrive near to far within a batch, so the first one gives the nearest
    // distance.
    if (last->instanceCount == 0) last->nearest = std::sqrt(distance2(it));
    out.instances.push_back(it.instance);
    ++last->instanceCount;
  }
  // Opaque batches nearest first: a software rasteriser tests depth before it shades, so what
  // stands in front should be in the depth buffer before what it hides (the road under
  // everything comes late). Transparent ones keep their far-to-near order.
  auto opaqueEnd = std::find_if(out.batches.begin(), out.batches.end(), [](const DrawBatch& b) { return b.transparent; });
  // Only the batches move; each keeps its firstInstance and count, so the instance array stays
  // valid as it is.
  std::stable_sort(out.batches.begin(), opaqueEnd,
                   [](const DrawBatch& a, const DrawBatch& b) { return a.nearest < b.nearest; });
}

}  // namespace engine

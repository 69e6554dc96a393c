/*
 * Poses skinned meshes in the vertex shader: each body's bone matrices go up as uniforms while its
 * vertices stay unchanged on the GPU. Create names the two programs, which are built when first
 * needed. Draw and DrawShadows walk the same filtered list of renderers, cull by a widened box,
 * fetch or upload the mesh through Get, then send the pose and draw index ranges. They share the
 * scratch arrays palette_ and rows_, so a body's pose must be sent before the next one is
 * computed. Sweep drops the GPU copies of meshes that have died.
 */
#include "engine/render/detail/SkinnedDrawer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Frustum.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/shaders/SceneShaders.h"
#include "engine/render/shaders/SkinnedShaders.h"

namespace engine::render {

namespace {
// Attribute slots for the skinning inputs; they must agree with the locations the skinned vertex
// shader uses and stay clear of kPosition, kNormal and kUv.
constexpr GLuint kBones = 10, kWeights = 11;

// One interleaved vertex. Upload fills it by position in a braced list, so reordering the fields
// means reordering that list as well. Four byte-sized bone numbers limit a mesh to bone indices 0
// to 255.
struct SkinnedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t bones[4];
  float weights[4];
};

// A posed body reaches past its modelled box (an arm thrown out, a fold into a car): the test
// against the view is made with room to spare.
Bounds PosedBounds(const SkinnedMeshRenderer& r) {
  const Bounds& b = r.mesh->mesh->bounds();
  Bounds grown = b;
  // Half extents of (0.3, 0.4, 1.2) have length 1.3, so the reach is 0.78 + 0.5 = 1.28 and the box
  // grows to (1.58, 1.68, 2.48). The growth happens in mesh space, so the object's scale applies
  // to the margin too.
  const float reach = glm::length(b.extents) * 0.6f + 0.5f;
  grown.extents = b.extents + Vector3(reach);
  return TransformBounds(r.transform().localToWorldMatrix(), grown);
}

// The filter both passes share, so a body is left out of the view and the shadow map by the same
// rules. Without a current engine or a renderer system it visits nothing.
template <class F>
void ForEachDrawn(int cullingMask, F&& visit) {
  Engine* e = Engine::TryCurrent();
  auto* list = e ? e->FindSystem<SkinnedRenderers>() : nullptr;
  if (!list) return;
  for (SkinnedMeshRenderer* r : list->items) {
    if (!r->mesh || !r->mesh->mesh || r->destroyPendingInHierarchy()) continue;
    const int layer = r->gameObject().layer();
    // The range test keeps the shift valid; a layer outside 0 to 31 has no bit in the mask and is
    // therefore not culled by it.
    if (layer >= 0 && layer <= 31 && !((cullingMask >> layer) & 1)) continue;
    visit(*r);
  }
}
}  // namespace

void SkinnedDrawer::Create(GlslFlavor flavor) {
  // Unlit sub-meshes (a visor, lamps) go through the same program: one program less to hold.
  lit_.Set("Skinned", shaders::kSkinnedVertex, shaders::kLitFragment, flavor, {"SKINNED"});
  shadow_.Set("Skinned shadow", shaders::kSkinnedVertex, shaders::kShadowFragment, flavor, {"SHADOW_CASTER"});
}

// Zeroes the names, so freeing twice does no harm. The source is left in place, which Get depends
// on after a failed upload.
void SkinnedDrawer::Free(GpuSkinned& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g.vao = g.vbo = g.ibo = 0;
}

bool SkinnedDrawer::Upload(const SkinnedMesh& mesh, GpuSkinned& g) {
  const auto& pos = mesh.mesh->vertices();
  const auto& nor = mesh.mesh->normals();
  const auto& uv = mesh.mesh->uv();
  std::vector<SkinnedVertex> vertices(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    // Attribute arrays shorter than the positions are filled out: an upward normal, zero texture
    // coordinates and default bone weights.
    const Vector3 n = i < nor.size() ? nor[i] : Vector3(0, 1, 0);
    const Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
    const BoneWeights w = i < mesh.weights.size() ? mesh.weights[i] : BoneWeights();
    vertices[i] = {{pos[i].x, pos[i].y, pos[i].z},
                   {n.x, n.y, n.z},
                   {t.x, t.y},
                   {w.bone[0], w.bone[1], w.bone[2], w.bone[3]},
                   {w.weight[0], w.weight[1], w.weight[2], w.weight[3]}};
  }
  std::vector<uint32_t> indices;
  g.first.clear();
  g.count.clear();
  // Every level indexes the same vertices, so the levels simply follow each other in one buffer.
  // With sub-meshes of 300 and 60 indices in level 0 and one of 90 in level 1, first becomes {0,
  // 300}, {360} and count {300, 60}, {90}.
  for (const auto& level : mesh.lods) {
    g.first.emplace_back();
    g.count.emplace_back();
    for (const auto& sub : level) {
      g.first.back().push_back(static_cast<uint32_t>(indices.size()));
      g.count.back().push_back(static_cast<uint32_t>(sub.size()));
      indices.insert(indices.end(), sub.begin(), sub.end());
    }
  }
  // Tested before any GL object is made, so an empty mesh leaves all names at 0 and Get reports it
  // as not drawable.
  if (vertices.empty() || indices.empty()) return false;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinnedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(SkinnedVertex));
  auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinnedVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinnedVertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinnedVertex, uv)));
  // Bone numbers as plain floats: no integer attributes needed on any GL we run on.
  glEnableVertexAttribArray(kBones);
  glVertexAttribPointer(kBones, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(SkinnedVertex, bones)));
  glEnableVertexAttribArray(kWeights);
  glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinnedVertex, weights)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  return true;
}

SkinnedDrawer::GpuSkinned* SkinnedDrawer::Get(const SkinnedMeshPtr& mesh) {
  GpuSkinned& g = meshes_[mesh.get()];
  // The map is keyed by address, and a new mesh may land where a dead one was. Comparing the owner
  // catches that, and also a fresh entry, whose empty source locks to null.
  if (g.source.lock() != mesh) {
    Free(g);
    g = GpuSkinned();
    g.source = mesh;
    ++uploads_;
    // After a failure the source stays set while the vertex array is 0, so later calls return null
    // without uploading again. The attempt still counts in uploads_.
    if (!Upload(*mesh, g)) Free(g);
  }
  return g.vao ? &g : nullptr;
}

int SkinnedDrawer::programsBuilt() const { return lit_.built() + shadow_.built(); }

// Nothing else removes single entries, so without this call the buffers of dead meshes would pile
// up until Release. It deletes GL objects and needs the context current.
void SkinnedDrawer::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// The programs keep their sources, so a later Draw can rebuild them, and upload the meshes again,
// without another Create.
void SkinnedDrawer::Release() {
  for (auto& [key, g] : meshes_) Free(g);
  meshes_.clear();
  lit_.Release();
  shadow_.Release();
}

namespace {
// Bone matrices as the shader takes them: the top three rows of each.
void Rows(const std::vector<glm::mat4>& palette, std::vector<Vector4>& rows) {
  rows.resize(palette.size() * 3);
  for (size_t i = 0; i < palette.size(); ++i) {
    const glm::mat4& m = palette[i];
    // glm indexes columns first, so row r is gathered across the four columns and the translation
    // lands in w. A bone that only moves by (2, 3, 4) gives (1, 0, 0, 2), (0, 1, 0, 3), (0, 0, 1,
    // 4); the dropped fourth row is (0, 0, 0, 1) for an affine matrix.
    for (int r = 0; r < 3; ++r) rows[i * 3 + static_cast<size_t>(r)] = Vector4(m[0][r], m[1][r], m[2][r], m[3][r]);
  }
}
}  // namespace

SkinnedCounts SkinnedDrawer::Draw(const SkinnedView& v, GpuTextureCache& textures, TextureLibrary& library) {
  SkinnedCounts counts;
  const Frustum frustum(v.viewProjection);
  ShaderProgram* current = nullptr;
  bool setLit = false;
  ForEachDrawn(v.cullingMask, [&](SkinnedMeshRenderer& r) {
    const Bounds world = PosedBounds(r);
    // Culling comes before Get, so a mesh that has never been in view is not uploaded.
    if (!frustum.Intersects(world)) return;
    GpuSkinned* g = Get(r.mesh);
    if (!g) return;
    // The floor keeps the division below finite when the eye sits at the body's centre.
    const float distance = std::max(glm::length(world.center - v.eye), 0.1f);
    // The size on screen that picks the level: a radius of 1 with scale 1.5 at distance 10 gives
    // 0.15.
    const float share = glm::length(r.mesh->mesh->bounds().extents) * v.projectionScale / distance;
    // Held to the levels really uploaded. There is at least one, since Get returns null for a mesh
    // without indices.
    const auto level = static_cast<size_t>(std::min<int>(r.mesh->LodFor(share), static_cast<int>(g->count.size()) - 1));
    r.Palette(palette_);
    Rows(palette_, rows_);
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const auto& materials = r.sharedMaterials();
    glBindVertexArray(g->vao);
    // The pose goes to each program once a body: its sub-meshes share it.
    const ShaderProgram* posed = nullptr;
    // Sub-mesh s takes material s; sub-meshes beyond the end of the material list are not drawn.
    for (size_t s = 0; s < g->count[level].size() && s < materials.size(); ++s) {
      const Material* m = materials[s].get();
      if (!m || g->count[level][s] == 0) continue;
      const ShaderKind kind = ShaderKindOf(m->shader);
      // Skinned bodies are solid: fading and burning stay with the ordinary renderers.
      if (kind == ShaderKind::Particle) continue;
      const bool unlit = kind == ShaderKind::Unlit;
      ShaderProgram* p = lit_.Get();
      if (!p) continue;
      if (p != current) {
        current = p;
        glUseProgram(p->id());
        bool& set = setLit;
        // The view's values are the same for every body and stay in the program, so they are sent
        // once per Draw call.
        if (!set) {
          set = true;
          glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProjection));
          glUniformMatrix4fv(p->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(v.lightViewProjection));
          glUniform3f(p->Uniform("uSunDir"), v.sunDirection.x, v.sunDirection.y, v.sunDirection.z);
          glUniform3f(p->Uniform("uSunColor"), v.sunColor.x, v.sunColor.y, v.sunColor.z);
          glUniform3f(p->Uniform("uAmbient"), v.ambient.x, v.ambient.y, v.ambient.z);
          glUniform3f(p->Uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
          glUniform3f(p->Uniform("uFogColor"), v.fogColor.x, v.fogColor.y, v.fogColor.z);
          glUniform3f(p->Uniform("uFog"), v.fog.x, v.fog.y, v.fog.z);
          glUniform3f(p->Uniform("uShadow"), v.shadow.x, v.shadow.y, v.shadow.z);
          glUniform1i(p->Uniform("uMainTex"), 0);
          glUniform1i(p->Uniform("uShadowMap"), 1);
        }
      }
      if (posed != p) {
        posed = p;
        glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        // The count is in vec4 rows, three to a bone: 20 bones send 60.
        glUniform4fv(p->Uniform("uBones"), static_cast<GLsizei>(rows_.size()), glm::value_ptr(rows_[0]));
      }
      const Color c = m->HasProperty("_Color") ? m->color() : Color::White;
      glUniform4f(p->Uniform("uColor"), c.r, c.g, c.b, c.a);
      const Vector2 o = m->GetTextureOffset("_MainTex"), sc = m->GetTextureScale("_MainTex");
      glUniform4f(p->Uniform("uTexST"), o.x, o.y, sc.x, sc.y);
      // The third component switches lighting off, which is how one program serves both lit and
      // unlit sub-meshes.
      glUniform4f(p->Uniform("uParams"), 0, 1, unlit ? 1.0f : 0.0f, 0);
      const std::string texture = m->HasProperty("_MainTex") ? m->mainTexture() : std::string();
      // A material without a texture name gets id 0 and skips the library lookup.
      const TextureId id = texture.empty() ? 0 : library.Find(texture);
      // This binds to whichever unit is active, so the caller must leave unit 0 active; with unit
      // 1 active it would replace the shadow map.
      glBindTexture(GL_TEXTURE_2D, textures.Get(id, library));
      const uint32_t count = g->count[level][s];
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(g->first[level][s]) * 4));
      ++counts.drawCalls;
      counts.triangles += count / 3;
    }
  });
  glBindVertexArray(0);
  return counts;
}

SkinnedCounts SkinnedDrawer::DrawShadows(const glm::mat4& lightViewProjection, int cullingMask, Vector3 eye) {
  SkinnedCounts counts;
  const Frustum frustum(lightViewProjection);
  ShaderProgram* p = nullptr;
  ForEachDrawn(cullingMask, [&](SkinnedMeshRenderer& r) {
    if (!r.castShadows) return;
    if (!frustum.Intersects(PosedBounds(r))) return;
    GpuSkinned* g = Get(r.mesh);
    if (!g) return;
    // Fetched at the first caster in the sun's view, so a scene with none never builds the shadow
    // program. If the build fails, each later body asks again, cheaply, and is skipped.
    if (!p) {
      p = shadow_.Get();
      if (!p) return;
      glUseProgram(p->id());
      glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    }
    r.Palette(palette_);
    Rows(palette_, rows_);
    glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(r.transform().localToWorldMatrix()));
    glUniform4fv(p->Uniform("uBones"), static_cast<GLsizei>(rows_.size()), glm::value_ptr(rows_[0]));
    glBindVertexArray(g->vao);
    // The shadow is cast by the coarsest level: the sun's map is too coarse to tell the difference.
    const size_t level = g->count.size() - 1;
    const auto& materials = r.sharedMaterials();
    // Sub-meshes drawn in one go where they sit together in the index buffer.
    uint32_t first = 0, count = 0;
    // A count of 0 means no run is open, so flushing twice draws nothing extra.
    auto flush = [&] {
      if (count == 0) return;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4));
      ++counts.drawCalls;
      counts.triangles += count / 3;
      count = 0;
    };
    for (size_t s = 0; s < g->count[level].size() && s < materials.size(); ++s) {
      if (!materials[s] || g->count[level][s] == 0) continue;
      // A run goes on only while the next range starts where it ends. Take ranges 0+300, 300+60,
      // 360+30 and 390+90, the third without a material: the first two merge into one draw of 360,
      // then 360 differs from 390, so a second draw starts at 390.
      if (count > 0 && first + count != g->first[level][s]) flush();
      if (count == 0) first = g->first[level][s];
      count += g->count[level][s];
    }
    // The last run is still pending when the loop ends.
    flush();
  });
  (void)eye;
  glBindVertexArray(0);
  return counts;
}

}  // namespace engine::render

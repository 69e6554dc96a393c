// Draws every enabled SkinnedMeshRenderer into the current view or the sun's shadow map: one
// draw per sub-mesh with its bones as uniforms. Keeps the GPU copy of each skinned mesh (every
// level of detail in one index buffer) and frees it once nothing holds the mesh.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/SkinnedMesh.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GpuTextureCache.h"
#include "engine/render/detail/ShaderProgram.h"

namespace engine {
class TextureLibrary;
struct Color;
}

namespace engine::render {

// What a view's lit pass needs, as the renderer already worked it out.
struct SkinnedView {
  glm::mat4 viewProjection{1}, lightViewProjection{1};
  Vector3 eye{0, 0, 0};
  Vector3 sunDirection{0, -1, 0}, sunColor{0, 0, 0}, ambient{0, 0, 0}, fogColor{0, 0, 0};
  Vector3 fog{0, 0, 0};     // start, end, on
  Vector3 shadow{0, 0, 0};  // on, texel size, bias
  float projectionScale = 1;  // the projection's y scale: screen share = radius * scale / distance
  int cullingMask = ~0;
};

struct SkinnedCounts {
  int drawCalls = 0;
  long triangles = 0;
};

class SkinnedDrawer {
 public:
  ~SkinnedDrawer() { Release(); }
  void Create(GlslFlavor flavor);
  // The lit pass, opaque surfaces only (the shadow map and the textures are bound by the caller
  // on units 1 and 0).
  SkinnedCounts Draw(const SkinnedView& view, GpuTextureCache& textures, TextureLibrary& library);
  // The sun's depth pass, from the posed mesh.
  SkinnedCounts DrawShadows(const glm::mat4& lightViewProjection, int cullingMask, Vector3 eye);
  void Sweep();
  void Release();
  // Uploads so far and programs built, for the frame's counts.
  int uploads() const { return uploads_; }
  int programsBuilt() const;

 private:
  struct GpuSkinned {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // [level][subMesh]
    std::vector<std::vector<uint32_t>> first, count;
    std::weak_ptr<const SkinnedMesh> source;
  };
  GpuSkinned* Get(const SkinnedMeshPtr& mesh);
  static bool Upload(const SkinnedMesh& mesh, GpuSkinned& g);
  static void Free(GpuSkinned& g);

  LazyProgram lit_, shadow_;
  std::unordered_map<const SkinnedMesh*, GpuSkinned> meshes_;
  std::vector<glm::mat4> palette_;
  std::vector<Vector4> rows_;
  int uploads_ = 0;
};

}  // namespace engine::render

// What the renderer draws this frame, without touching the GPU: every enabled MeshRenderer on an
// active object, read once per frame, then per view the ones in sight grouped into instanced
// batches. Objects that share a mesh, a sub-mesh, a shader and a main texture draw together
// whatever their colours, texture offsets and material values, which travel per instance; so a
// city of a few thousand boxes costs a handful of draw calls.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

namespace engine {

// "Standard", "Burn", "Dissolve", "Unlit", "Particle" (unlit, alpha blended).
enum class ShaderKind : uint8_t { Standard, Burn, Dissolve, Unlit, Particle };
// Unknown names draw as Standard (with one warning per name and queue).
ShaderKind ShaderKindOf(const std::string& shaderName, bool* known = nullptr);

struct InstanceData {
  glm::mat4 model;
  Vector4 color;
  Vector4 texST;   // main texture offset (xy) and scale (zw)
  Vector4 params;  // x "_BurnLevel" (0 intact), y "_Visibility" (1 whole)
};

struct RenderItem {
  MeshPtr mesh;
  int subMesh = 0;
  ShaderKind shader = ShaderKind::Standard;
  TextureId texture = 0;
  int layer = 0;
  bool castShadows = true;
  Bounds worldBounds;
  InstanceData instance;
};

struct DrawBatch {
  MeshPtr mesh;
  int subMesh = 0;
  ShaderKind shader = ShaderKind::Standard;
  TextureId texture = 0;
  bool transparent = false;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

// One view's batches; each batch's instances sit together in `instances`.
struct DrawList3D {
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> batches;  // opaque first (each near to far), then transparent far to near
  int culled = 0;                  // items outside the view
  void Clear() {
    instances.clear();
    batches.clear();
    culled = 0;
  }
};

class DrawQueue {
 public:
  // Reads the loaded scenes. Texture names resolve through `textures` (none: every texture white).
  void Gather(const TextureLibrary* textures);
  const std::vector<RenderItem>& items() const { return items_; }

  // The items inside `frustum` on the layers of `cullingMask`; `castersOnly` keeps only shadow
  // casters and drops transparent ones (the shadow pass).
  void Batch(const Frustum& frustum, int cullingMask, Vector3 eye, bool castersOnly, DrawList3D& out) const;

 private:
  TextureId Resolve(const std::string& name, const TextureLibrary* textures);

  std::vector<RenderItem> items_;
  std::unordered_map<std::string, TextureId> textureIds_;
  size_t textureCount_ = 0;
  std::set<std::string> warned_;
  mutable std::vector<uint32_t> order_;
};

}  // namespace engine

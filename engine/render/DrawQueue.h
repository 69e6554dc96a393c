// What the renderer draws this frame, without touching the GPU: every enabled MeshRenderer on an
// active object, read once per frame, then per view the ones in sight grouped into instanced
// batches. Objects that share a mesh, a sub-mesh, a shader and a main texture draw together
// whatever their colours, texture offsets and material values, which travel per instance; so a
// city of a few thousand boxes costs a handful of draw calls. Each view draws a mesh's coarsest
// level of detail whose error it would show as at most a pixel, leaves out meshes smaller than
// half a pixel, and the shadow pass leaves out casters too small to throw a shadow anyone could see.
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
  float scale = 1;  // the largest stretch of the object's transform, for levels of detail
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
  bool twoSided = false;  // shadow pass: an open mesh or one with holes, both faces cast
  float nearest = 0;      // metres from the eye to its nearest instance's centre
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

// How a view turns metres into pixels. Zero pixels a metre: every mesh draws in full and every
// caster casts.
struct ViewScale {
  float pixelsPerMetre = 0;  // at 1 m from the eye in a perspective view; everywhere in a parallel one
  bool perspective = true;
  // The pixels that `metres` across cover at `distance` from the eye.
  float Pixels(float metres, float distance) const;
  // For a projection matrix drawn into a viewport `heightPixels` high.
  static ViewScale Of(const glm::mat4& projection, float heightPixels);
};

// A level of detail shows when its error covers at most this many pixels.
inline constexpr float kLodErrorPixels = 1.0f;
// A mesh across less than this in a view is not drawn there at all, whatever levels it has: it
// would cover no pixel's centre.
inline constexpr float kMinDrawPixels = 0.5f;
// A shadow caster across fewer pixels than this in the camera's view casts nothing: its shadow
// would be a speck.
inline constexpr float kMinCasterPixels = 4.0f;

// The level of `mesh` to draw for an object stretched by `scale` whose nearest point is
// `distance` from the eye of `view`: the coarsest whose error shows as at most kLodErrorPixels.
const MeshPtr& ChooseLod(const MeshPtr& mesh, float scale, float distance, const ViewScale& view);

struct BatchOptions {
  int cullingMask = ~0;
  Vector3 eye{0};
  ViewScale detail;  // chooses each item's level of detail
  // The shadow pass: only shadow casters, no transparent ones. A caster smaller than
  // kMinCasterPixels in `casterView` (the camera's own view), or than `minCasterMetres` (about a
  // texel of the shadow map), is left out.
  bool castersOnly = false;
  ViewScale casterView;
  float minCasterMetres = 0;
};

// One view's batches; each batch's instances sit together in `instances`.
struct DrawList3D {
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> batches;  // opaque first (near to far), then transparent far to near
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
  void Batch(const Frustum& frustum, const BatchOptions& options, DrawList3D& out) const;

 private:
  TextureId Resolve(const std::string& name, const TextureLibrary* textures);

  std::vector<RenderItem> items_;
  std::unordered_map<std::string, TextureId> textureIds_;
  size_t textureCount_ = 0;
  std::set<std::string> warned_;
  mutable std::vector<uint32_t> order_;
  mutable std::vector<const MeshPtr*> drawn_;  // per item: the level of detail this view draws
};

}  // namespace engine

// Draws a skinned mesh posed by its bones: each bone is a Transform (made by the model's import,
// posed by an Animator or by code like any other part), and every frame the renderer takes their
// matrices relative to its own object. The materials are one per sub-mesh, as on any Renderer;
// shadows come from the posed mesh. Ordinary renderers batch; each skinned renderer is one draw
// per sub-mesh.
//   mesh   the shared skinned mesh
//   bones  one Transform per bone of the mesh, in the mesh's bone order
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
  IRON_COMPONENT(SkinnedMeshRenderer, Renderer)

 public:
  SkinnedMeshPtr mesh;
  std::vector<Ref<Transform>> bones;

  // Bone matrices for this frame, in this object's space (bone to object, times inverse bind). A
  // bone that is gone keeps its bind pose.
  void Palette(std::vector<glm::mat4>& out) const;

  void OnEnable() override;
  void OnDisable() override;
};

// The enabled skinned renderers, for the renderer's skinned pass: a list of its own, since a
// component keeps its place in one EnabledSet only, and these are in the Renderer one.
class SkinnedRenderers : public EngineSystem {
 public:
  std::vector<SkinnedMeshRenderer*> items;
};

}  // namespace engine

// Draws its object with a list of materials (one per sub-mesh). `sharedMaterial` is the material
// as authored, possibly shared with other renderers; `material()` is this renderer's own copy,
// made on first request, so changing it affects this renderer alone. Disabled renderers are not
// drawn.
//   castShadows  the sun's shadow map sees this renderer
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
  IRON_COMPONENT(Renderer, Component)

 public:
  // The first slot's material as authored; null if there is none.
  MaterialPtr sharedMaterial() const;
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);

  // This renderer's own copy of the first slot's material. With no material at all, a default
  // one is made (with a warning) rather than handing out none.
  MaterialPtr material();
  // The given material becomes this renderer's own; it is not copied again.
  void SetMaterial(MaterialPtr material);
  // Own copies of every slot.
  std::vector<MaterialPtr> materials();
  void SetMaterials(std::vector<MaterialPtr> materials);

  bool castShadows = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialPtr& OwnSlot(size_t index);

  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // per slot: the material is this renderer's own copy
};

// The renderer of an ordinary mesh.
class MeshRenderer : public Renderer {
  IRON_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace engine

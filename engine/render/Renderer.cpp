/*
 * Keeps two parallel lists, a material and an ownership flag per slot, and makes private copies
 * only on request. The shared setters clear the flags, the own setters set them for non-null
 * materials, and OwnSlot turns an unowned slot into an owned one, so asking again returns the same
 * copy. Enabling and disabling the component adds it to and takes it out of EnabledSet.
 */
#include "engine/render/Renderer.h"

#include "engine/core/EnabledSet.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

IRON_CLASS(Renderer) { c.Field("castShadows", &Renderer::castShadows); }

void Renderer::OnEnable() { EnabledSet<Renderer>::Add(*this); }
void Renderer::OnDisable() { EnabledSet<Renderer>::Remove(*this); }
IRON_CLASS(MeshRenderer) {}

MaterialPtr Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

// `index` must be below materials_.size(). The copy replaces the slot itself, so sharedMaterial()
// returns it from then on.
MaterialPtr& Renderer::OwnSlot(size_t index) {
  MaterialPtr& m = materials_[index];
  if (!owned_[index]) {
    if (m) {
      m = m->Clone();
    } else {
      log::Warning("Renderer on '", gameObject().Path(), "': material slot ", index,
                   " is empty; made a default material");
      m = Material::Create("Standard", "Default-Material");
    }
    owned_[index] = true;
  }
  return m;
}

MaterialPtr Renderer::material() {
  // OwnSlot indexes without a check, so an empty list first gets a null slot, which it then fills
  // with the default.
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  return OwnSlot(0);
}

void Renderer::SetMaterial(MaterialPtr material) {
  SetSharedMaterial(std::move(material));
  // A null stays unowned, so the next material() makes a default instead of returning null.
  owned_[0] = materials_[0] != nullptr;
}

std::vector<MaterialPtr> Renderer::materials() {
  std::vector<MaterialPtr> out;
  out.reserve(materials_.size());
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnSlot(i));
  return out;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

}  // namespace engine

/*
 * Keeps a material's values in three separate maps, so one name may hold a float, a colour and a
 * texture at once. Setters insert or overwrite and raise version_ even when the value stays the
 * same. Getters never insert: a missing float or colour gives a default with a warning, while a
 * missing texture gives an empty name, offset (0, 0) and scale (1, 1) silently.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"

namespace engine {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {
  // Every material has a main colour, as the shaders expect one.
  colors_["_Color"] = Color::White;
}

MaterialPtr Material::Create(std::string shaderName, std::string materialName) {
  return std::make_shared<Material>(std::move(shaderName), std::move(materialName));
}

MaterialPtr Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  // The count restarts, so a version means something only together with its material: two
  // materials with equal versions may differ.
  copy->version_ = 0;
  return copy;
}

bool Material::HasProperty(std::string_view property) const {
  return floats_.count(property) || colors_.count(property) || textures_.count(property);
}

void Material::Missing(std::string_view property, const char* kind) const {
  log::Warning("material '", name, "' (", shader, ") has no ", kind, " property '", property, "'");
}

void Material::SetFloat(std::string_view property, float value) {
  // The maps compare with std::less<>, so the lookup needs no temporary string; one is built only
  // when the property is first inserted.
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
  ++version_;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  if (it != floats_.end()) return it->second;
  Missing(property, "float");
  return 0;
}

void Material::SetColor(std::string_view property, Color value) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), value);
  else
    it->second = value;
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  Missing(property, "colour");
  return Color::White;
}

// Every texture setter writes through this slot, so the version rises here, just before the write.
// Setting only an offset or scale also creates the entry, with an empty name, and HasProperty then
// answers true.
Material::Texture& Material::TextureSlot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), Texture{}).first;
  ++version_;
  return it->second;
}

const Material::Texture* Material::FindTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : &it->second;
}

void Material::SetTexture(std::string_view property, std::string texture) {
  TextureSlot(property).name = std::move(texture);
}

std::string Material::GetTexture(std::string_view property) const {
  const Texture* t = FindTexture(property);
  return t ? t->name : std::string();
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  TextureSlot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const Texture* t = FindTexture(property);
  return t ? t->offset : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  TextureSlot(property).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const Texture* t = FindTexture(property);
  return t ? t->scale : Vector2(1, 1);
}

}  // namespace engine

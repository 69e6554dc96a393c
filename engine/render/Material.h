// How a surface is drawn: a shader name and its named properties (floats, colours, textures with
// offsets and scales). Materials are shared objects; a renderer copies one on the first request
// for its own instance (Renderer::material), so changing that copy leaves the others alone.
//   name    for logs and the inspector
//   shader  shader name, resolved by the renderer
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  explicit Material(std::string shader = "Standard", std::string name = "");
  static MaterialPtr Create(std::string shader = "Standard", std::string name = "");
  // A fresh copy with every property, named "<name> (Instance)".
  MaterialPtr Clone() const;

  std::string name;
  std::string shader;

  // True once the property has a value of any kind.
  bool HasProperty(std::string_view property) const;

  void SetFloat(std::string_view property, float value);
  // 0 with a warning if the material has no such float.
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;  // white with a warning if absent
  // Texture names; empty for none.
  void SetTexture(std::string_view property, std::string texture);
  std::string GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);
  Vector2 GetTextureScale(std::string_view property) const;

  // The main colour ("_Color") and main texture ("_MainTex").
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::string mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

  // Rises with every change, so a renderer can tell when to upload again.
  uint64_t version() const { return version_; }

 private:
  struct Texture {
    std::string name;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  Texture& TextureSlot(std::string_view property);
  const Texture* FindTexture(std::string_view property) const;
  void Missing(std::string_view property, const char* kind) const;

  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Texture, std::less<>> textures_;
  uint64_t version_ = 0;
};

}  // namespace engine

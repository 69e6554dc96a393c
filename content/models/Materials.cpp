/*
 * Creates the named materials of a scene's palette and hands out building facades from a cache.
 * Lit and Glow make the materials; the Palette constructor fills its fields once, and Facade adds
 * to the cache on demand. Objects share these materials, so a change to one shows on everything
 * wearing it.
 */
#include "content/models/Materials.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ProceduralTextures.h"

namespace content {

using engine::Color;
using engine::MaterialPtr;

MaterialPtr Lit(Color color, const std::string& texture, engine::Vector2 tiling) {
  MaterialPtr m = engine::Material::Create("Standard", texture.empty() ? "Plain" : texture);
  m->SetColor(color);
  if (!texture.empty()) {
    m->SetMainTexture(texture);
    m->SetTextureScale("_MainTex", tiling);
  }
  return m;
}

MaterialPtr Glow(Color color) {
  MaterialPtr m = engine::Material::Create("Unlit", "Glow");
  m->SetColor(color);
  return m;
}

Palette::Palette(int skin) {
  // An index out of range takes the nearest skin, so the texture names below refer to existing
  // skins.
  const int s = std::clamp(skin, 0, engine::ProceduralTextures::kSkins - 1);
  robotSkin = Lit(Color::White, "robot_skin_" + std::to_string(s));
  carSkin = Lit(Color::White, "car_skin_" + std::to_string(s));
  bikeSkin = Lit(Color::White, "bike_skin_" + std::to_string(s));
  darkMetal = Lit({0.16f, 0.17f, 0.2f});
  steel = Lit({0.55f, 0.58f, 0.62f}, "noise", {2, 2});
  rubber = Lit({0.06f, 0.06f, 0.07f});
  glass = Lit({0.1f, 0.16f, 0.24f});
  chrome = Lit({0.8f, 0.82f, 0.85f});
  visor = Glow({0.25f, 0.9f, 1.0f});
  headlight = Glow({1.0f, 0.95f, 0.8f});
  taillight = Glow({0.9f, 0.08f, 0.05f});
  thruster = Glow({1.0f, 0.55f, 0.15f});
  // The droids wear the red skin, darkened, so they read as the enemy at a glance.
  droidShell = Lit({0.75f, 0.7f, 0.7f}, "robot_skin_1");
  droidDark = Lit({0.12f, 0.11f, 0.12f});
  droidEye = Glow({1.0f, 0.15f, 0.1f});
}

MaterialPtr Palette::Facade(float width, float height, int tint) {
  // A texture tile is four windows wide and eight floors high (8 m x 24 m); whole windows only.
  const int columns = std::max(1, static_cast<int>(std::lround(width / 2)));
  const int floors = std::max(1, static_cast<int>(std::lround(height / 3)));
  static const Color kTints[] = {{1, 1, 1}, {0.85f, 0.9f, 1}, {1, 0.92f, 0.82f}, {0.78f, 0.8f, 0.8f}};
  const int t = std::clamp(tint, 0, 3);
  // Packs window columns and tint into one number, unique because t stays within 0..3; a fifth
  // tint needs the factor and the clamp changed too. A 9.4 x 20 m wall with tint 2 has 5 columns
  // and 7 floors, giving key (22, 7) and tiling 1.25 x 0.875.
  auto key = std::make_pair(columns * 4 + t, floors);
  auto it = facades_.find(key);
  if (it != facades_.end()) return it->second;
  MaterialPtr m =
      Lit(kTints[t], "building", {static_cast<float>(columns) / 4, static_cast<float>(floors) / 8});
  facades_[key] = m;
  return m;
}

}  // namespace content

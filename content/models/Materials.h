// The materials the city, the player's forms and the droids are painted with. One palette is made
// per scene build and shared by every object of that scene, so like parts draw in one batch.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace content {

// A lit material, optionally textured with one of the engine's procedural textures.
engine::MaterialPtr Lit(engine::Color color, const std::string& texture = "",
                        engine::Vector2 tiling = {1, 1});
// Unlit: lamps, visors, eyes and signs that glow whatever the sun does.
engine::MaterialPtr Glow(engine::Color color);

struct Palette {
  // skin: the robot skin index (0..3) the player's forms wear.
  explicit Palette(int skin = 0);

  engine::MaterialPtr robotSkin, carSkin, bikeSkin;
  engine::MaterialPtr darkMetal, steel, rubber, glass, chrome;
  engine::MaterialPtr visor, headlight, taillight, thruster;
  engine::MaterialPtr droidShell, droidDark, droidEye;

  // A facade material for a building of w x h metres, shared by every building of that size.
  engine::MaterialPtr Facade(float width, float height, int tint);

 private:
  std::map<std::pair<int, int>, engine::MaterialPtr> facades_;
};

}  // namespace content

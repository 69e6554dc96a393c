// The textures the engine makes itself at start-up, so content can name them without image
// files: "checker", "noise", "ground", "asphalt", "road", "building", "char", the robot, car and
// bike skins "robot_skin_0".."robot_skin_3" (and "car_skin_N", "bike_skin_N"), and the particle
// sprites "particle" (soft dot) and "smoke". Every texture tiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace engine {

struct ProceduralTextures {
  static constexpr int kSkins = 4;
  // Adds every texture that the library does not hold yet; returns how many it added.
  static int Generate(TextureLibrary& library);
  // The names Generate provides, in the order it adds them.
  static std::vector<std::string> Names();
};

}  // namespace engine

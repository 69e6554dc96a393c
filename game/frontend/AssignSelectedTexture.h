// Paints the skin chosen in the garage ("CurrentRobo") onto the player's materials when the
// gameplay scene starts. A stored index the skins do not have paints skin 0.
//   roboMat, carMat, supMat   the robot's, the car's and the third (bike) material of the player
//   roboTextures, carTextures, supTextures   the skins by robot, in the garage's order
//   painted   the main textures of the three materials after painting, "robot,car,bike" (for
//             the console and the inspector)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class AssignSelectedTexture : public engine::Component {
  IRON_COMPONENT(AssignSelectedTexture, engine::Component)

 public:
  engine::MaterialPtr roboMat, carMat, supMat;
  std::vector<std::string> roboTextures, carTextures, supTextures;
  std::string painted;

  void Start() override;
};

/*
 * Gives one component the palette's robot, car and bike materials, plus a parallel list of texture
 * names for each.
 */
#include "content/scenes/GameplaySkin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ProceduralTextures.h"
#include "game/frontend/AssignSelectedTexture.h"

namespace content {

void AddPlayerSkin(const Palette& palette) {
  auto& skin = engine::GameObject::Create("PlayerSkin").AddComponent<AssignSelectedTexture>();
  skin.roboMat = palette.robotSkin;
  skin.carMat = palette.carSkin;
  skin.supMat = palette.bikeSkin;
  // Keeps the three lists in step: index 0 holds robot_skin_0, car_skin_0 and bike_skin_0, and the
  // last index is kSkins - 1.
  for (int i = 0; i < engine::ProceduralTextures::kSkins; ++i) {
    skin.roboTextures.push_back("robot_skin_" + std::to_string(i));
    skin.carTextures.push_back("car_skin_" + std::to_string(i));
    skin.supTextures.push_back("bike_skin_" + std::to_string(i));
  }
}

}  // namespace content

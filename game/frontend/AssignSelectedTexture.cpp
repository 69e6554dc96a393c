/*
 * Reads the stored robot index once at start, checks it against all three skin lists and paints
 * the materials with the result. The fallback to 0 is local; the stored index is not rewritten.
 */
#include "game/frontend/AssignSelectedTexture.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"

IRON_CLASS(AssignSelectedTexture) { c.Field("painted", &AssignSelectedTexture::painted); }

void AssignSelectedTexture::Start() {
  int32_t r = engine::PlayerPrefs::GetInt("CurrentRobo");
  const auto has = [](const std::vector<std::string>& skins, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < skins.size();
  };
  // One short list is enough to send all three materials to skin 0, which keeps them a matching
  // set.
  if (!has(roboTextures, r) || !has(carTextures, r) || !has(supTextures, r)) {
    engine::log::Warning("AssignSelectedTexture on '", gameObject().name(), "': CurrentRobo ", r,
                         " is not a skin; painting skin 0");
    r = 0;
  }
  const auto paint = [r, &has](const engine::MaterialPtr& material, const std::vector<std::string>& skins) {
    // Checked again because an empty list lacks even skin 0; that material keeps its texture.
    if (material && has(skins, r)) material->SetMainTexture(skins[static_cast<size_t>(r)]);
    return material ? material->mainTexture() : std::string("none");
  };
  painted = paint(roboMat, roboTextures) + "," + paint(carMat, carTextures) + "," + paint(supMat, supTextures);
}

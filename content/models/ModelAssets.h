// The exported models: content/assets/NAME.glb, exported by scripts/assets from
// content/assets/src/NAME.py. Each is read once per run and shared; the bones and clips listed
// here are the ones the game poses and plays by name.
#pragma once

#include <string>
#include <vector>

#include "engine/asset/ModelAsset.h"

namespace content {

struct GameModelEntry {
  std::string name;
  std::vector<std::string> bones;         // node names the game finds or poses
  std::vector<std::string> clips;         // clips the game plays
  std::vector<std::string> loopingClips;  // of those, the ones that go round
};

const std::vector<GameModelEntry>& GameModelAssets();

// The file of a model: under $IRONSHIFT_ASSETS when set, else the source tree's content/assets.
std::string ModelAssetPath(const std::string& name);

// The loaded model; null, with one error in the log, when its file is missing or cannot be read
// (the caller then builds its stand-in).
engine::ModelAssetPtr GameModel(const std::string& name);

}  // namespace content

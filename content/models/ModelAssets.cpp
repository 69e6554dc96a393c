/*
 * Turns a model's short name into its loaded .glb file, read at most once for each path. GameModel
 * gets the path from ModelAssetPath, looks it up in a map that lasts the whole run and, on a miss,
 * loads the file, sets the looping clips from the table and stores the result. The environment is
 * read again on each call, so the cache follows a changed folder.
 */
#include "content/models/ModelAssets.h"

#include <cstdlib>
#include <map>

#include "engine/log/Log.h"

#ifndef IRONSHIFT_ASSET_DIR
// Relative, so it resolves against the working directory unless the build defines its own folder.
#define IRONSHIFT_ASSET_DIR "content/assets"
#endif

namespace content {

// Built on the first call and kept for the run, so the returned reference stays valid.
const std::vector<GameModelEntry>& GameModelAssets() {
  static const std::vector<GameModelEntry> kAssets = {
      {"robot",
       {"Model", "LegL", "LegR", "ShinL", "ShinR", "FootL", "FootR", "Upper", "Head", "Antenna", "ArmL", "ArmR",
        "ForearmL", "ForearmR", "HandL", "HandR", "WheelFL", "WheelFR", "WheelRL", "WheelRR"},
       {"Idle", "Walk", "Run", "Punch", "Kick", "Special", "Hit", "Death", "PoseCheer", "PoseFlex", "PosePoint",
        "PoseSalute", "ToCar", "ToBike"},
       {"Idle", "Walk", "Run"}},
      {"car", {"Model", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "SteerFL", "SteerFR", "MissilePod"}, {"Roll", "PodRaise"},
       {"Roll"}},
      {"bike", {"Model", "Lean", "Fork", "WheelF", "WheelR", "Fairing"}, {"Roll", "LeanLeft"}, {"Roll"}},
      {"droid_roller", {"Model", "Body", "WheelL", "WheelR", "Guns", "Muzzle", "Eye"}, {"Fire"}, {}},
      {"droid_hover", {"Model", "Float", "Muzzle", "Eye"}, {"Bob", "Fire"}, {"Bob"}},
      {"droid_turret", {"Model", "Gun", "Muzzle", "Eye"}, {"Sweep", "Fire"}, {"Sweep"}},
      {"soldier", {"Model", "Root", "LegL", "LegR", "Body", "Muzzle"},
       {"Idle", "Walk", "Run", "Aim", "Fire", "Death"}, {"Idle", "Walk", "Run", "Aim"}},
      {"city_buildings", {"StyleLow", "StyleMid", "StyleTall", "ShopFront"}, {}, {}},
      {"city_props", {"Lamp", "Tree"}, {}, {}},
      {"city_harbour", {"Barge", "FarQuay"}, {}, {}},
      {"traffic_car", {"Model", "Body", "SteerFL", "SteerFR", "WheelFL", "WheelFR", "WheelRL", "WheelRR"}, {}, {}},
      {"pickup_health", {"Model", "Body"}, {}, {}},
      {"pickup_money", {"Model", "Body"}, {}, {}},
      {"tank",
       {"Model", "Hull", "Turret", "Gun", "WheelL1", "WheelL2", "WheelL3", "WheelL4", "WheelR1", "WheelR2", "WheelR3",
        "WheelR4"},
       {"Patrol", "Fire"},
       {"Patrol", "Fire"}},
      {"gunship", {"Model", "Body", "Rotor", "TailRotor"}, {"Spin"}, {"Spin"}},
      {"jet", {"Model", "Body"}, {}, {}},
  };
  return kAssets;
}

std::string ModelAssetPath(const std::string& name) {
  const char* dir = std::getenv("IRONSHIFT_ASSETS");
  // An empty variable counts as unset. With "alt" in it, "car" gives "alt/car.glb".
  return std::string(dir && *dir ? dir : IRONSHIFT_ASSET_DIR) + "/" + name + ".glb";
}

engine::ModelAssetPtr GameModel(const std::string& name) {
  // Each file is read once a run: the models are immutable once loaded, and every scene build
  // shares them. Kept by path, so a run pointed at another folder reads that folder's.
  static std::map<std::string, engine::ModelAssetPtr> loaded;
  const std::string path = ModelAssetPath(name);
  auto it = loaded.find(path);
  if (it != loaded.end()) return it->second;
  std::string error;
  std::shared_ptr<engine::ModelAsset> model = engine::LoadModel(path, &error);
  if (!model) {
    engine::log::Error("model '", name, "' could not be loaded (", error, "); its stand-in is drawn");
  } else {
    // Loop flags are set before the model is stored, so no caller sees it without them. A listed
    // clip the file lacks is passed over.
    for (const GameModelEntry& entry : GameModelAssets())
      if (entry.name == name)
        for (const std::string& clip : entry.loopingClips)
          if (auto c = model->FindClip(clip)) c->loop = true;
  }
  // Null is stored too: later calls for an unreadable file return at the lookup above, with no
  // second read or error.
  return loaded[path] = model;
}

}  // namespace content

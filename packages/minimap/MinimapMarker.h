// A mark on the minimap for one object (an enemy, a pickup, a goal). The map shows it while its
// active flag is set; armed objects light its shooting indicator while they fire at the player,
// and the map's dot for it flashes meanwhile. Markers enlist with the map while enabled.
//   markerActive       whether the map shows this marker
//   shootingIndicator  object shown while the indicator is on (a red ring on the map); optional
//   icon               object that stands for the marker on the map camera's view; optional,
//                      follows markerActive
#pragma once

#include "engine/core/Component.h"
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace packages::minimap {

class MinimapMarker : public engine::Component {
  IRON_COMPONENT(MinimapMarker, engine::Component)

 public:
  bool markerActive = true;
  engine::Ref<engine::GameObject> shootingIndicator;
  engine::Ref<engine::GameObject> icon;

  void SetMarkerActive(bool active);
  void ShowShootingIndicator();
  void HideShootingIndicator();
  bool shootingIndicatorShown() const { return shooting_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool shooting_ = false;
};

// The markers enabled in this engine context, in the order they enlisted.
class MinimapMarkers : public engine::EngineSystem {
 public:
  static MinimapMarkers& Get();
  void Add(MinimapMarker& marker);
  void Remove(MinimapMarker& marker);
  // Live markers; entries of destroyed ones are dropped here.
  const std::vector<engine::Ref<MinimapMarker>>& list();
  void SceneUnloading() override { markers_.clear(); }

 private:
  std::vector<engine::Ref<MinimapMarker>> markers_;
};

}  // namespace packages::minimap

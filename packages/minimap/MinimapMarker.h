// A mark on the minimap for one object (an enemy, a pickup, a goal). The map shows it while its
// active flag is set; armed objects light its shooting indicator while they fire at the player.
//   markerActive       whether the map shows this marker
//   shootingIndicator  object shown while the indicator is on (a red ring on the map); optional
//   icon               object that stands for the marker on the map camera's view; optional,
//                      follows markerActive
#pragma once

#include "engine/core/Component.h"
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

 private:
  bool shooting_ = false;
};

}  // namespace packages::minimap

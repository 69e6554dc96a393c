// Lights the shooting indicator of the minimap marker on its object while the player's current
// form is within range.
//   range  distance below which the indicator shows
//   mm     the marker on this object, found when it first runs
//   dist   the last distance measured to the player
#pragma once

#include "engine/core/Component.h"
#include "packages/minimap/MinimapMarker.h"

class ShowShootEffect : public engine::Component {
  IRON_COMPONENT(ShowShootEffect, engine::Component)

 public:
  float range = 30;
  engine::Ref<packages::minimap::MinimapMarker> mm;
  float dist = 0;

  void Start() override;
  void Update() override;
};

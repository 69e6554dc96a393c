// Hides a set of minimap markers while its object is enabled and shows them again when it is
// disabled (a cut scene or a stage that should not give the enemies away).
//   markers  the markers; entries may be empty
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "packages/minimap/MinimapMarker.h"

class OffOnMapMarkers : public engine::Component {
  IRON_COMPONENT(OffOnMapMarkers, engine::Component)

 public:
  std::vector<engine::Ref<packages::minimap::MinimapMarker>> markers;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetAll(bool active);
};

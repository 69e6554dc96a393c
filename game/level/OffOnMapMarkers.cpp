/*
 * Enabling and disabling share one loop that passes over empty entries and gives the markers the
 * opposite of this object's state.
 */
#include "game/level/OffOnMapMarkers.h"

IRON_CLASS(OffOnMapMarkers) {}

void OffOnMapMarkers::SetAll(bool active) {
  for (const auto& m : markers)
    if (auto* marker = m.Get()) marker->SetMarkerActive(active);
}

void OffOnMapMarkers::OnEnable() { SetAll(false); }
void OffOnMapMarkers::OnDisable() { SetAll(true); }

#include "packages/minimap/MinimapMarker.h"

namespace packages::minimap {

IRON_CLASS(MinimapMarker) {
  c.Op("ShowShootingIndicator", &MinimapMarker::ShowShootingIndicator);
  c.Op("HideShootingIndicator", &MinimapMarker::HideShootingIndicator);
  c.Op("SetMarkerActive", &MinimapMarker::SetMarkerActive);
  c.Field("markerActive", &MinimapMarker::markerActive);
  c.Field("shooting", &MinimapMarker::shooting_);
}

void MinimapMarker::SetMarkerActive(bool active) {
  markerActive = active;
  if (engine::GameObject* g = icon.Get()) g->SetActive(active);
}

void MinimapMarker::ShowShootingIndicator() {
  shooting_ = true;
  if (engine::GameObject* g = shootingIndicator.Get()) g->SetActive(true);
}

void MinimapMarker::HideShootingIndicator() {
  shooting_ = false;
  if (engine::GameObject* g = shootingIndicator.Get()) g->SetActive(false);
}

}  // namespace packages::minimap

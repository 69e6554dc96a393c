/*
 * Keeps a per-engine list of enabled markers that a map can draw from. Enabling a marker adds it
 * to the list and disabling removes it, while the active flag and shooting indicator only change
 * state on the marker and its optional objects, never its place in the list.
 */
#include "packages/minimap/MinimapMarker.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace packages::minimap {

IRON_CLASS(MinimapMarker) {
  c.Op("ShowShootingIndicator", &MinimapMarker::ShowShootingIndicator);
  c.Op("HideShootingIndicator", &MinimapMarker::HideShootingIndicator);
  c.Op("SetMarkerActive", &MinimapMarker::SetMarkerActive);
  c.Field("markerActive", &MinimapMarker::markerActive);
  c.Field("shooting", &MinimapMarker::shooting_);
}

void MinimapMarker::OnEnable() { MinimapMarkers::Get().Add(*this); }
void MinimapMarker::OnDisable() {
  // Both lookups may come back null, for instance when no engine is current; there is then no list
  // to leave.
  if (auto* e = engine::Engine::TryCurrent())
    if (auto* markers = e->FindSystem<MinimapMarkers>()) markers->Remove(*this);
}

MinimapMarkers& MinimapMarkers::Get() { return engine::Engine::Current().System<MinimapMarkers>(); }

void MinimapMarkers::Add(MinimapMarker& marker) {
  // Adding a marker twice keeps its first entry, so it can't appear twice in the list.
  for (const auto& m : markers_)
    if (m.Get() == &marker) return;
  markers_.emplace_back(&marker);
}

void MinimapMarkers::Remove(MinimapMarker& marker) {
  markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                [&](const engine::Ref<MinimapMarker>& m) { return m.Get() == &marker; }),
                 markers_.end());
}

// Returns the live vector, so enabling or disabling a marker while looping over it changes what is
// being iterated.
const std::vector<engine::Ref<MinimapMarker>>& MinimapMarkers::list() {
  markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                [](const engine::Ref<MinimapMarker>& m) { return !m.Get(); }),
                 markers_.end());
  return markers_;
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

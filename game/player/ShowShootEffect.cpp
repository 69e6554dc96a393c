/*
 * Every frame measures the distance to the player's current form and switches the shooting
 * indicator on the minimap marker that Start looked up.
 */
#include "game/player/ShowShootEffect.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "game/level/GamePlayController.h"

IRON_CLASS(ShowShootEffect) {
  c.Field("range", &ShowShootEffect::range);
  c.Field("mm", &ShowShootEffect::mm);
  c.Field("dist", &ShowShootEffect::dist);
}

void ShowShootEffect::Start() {
  mm = GetComponent<packages::minimap::MinimapMarker>();
  if (!mm)
    engine::log::Warning("ShowShootEffect on '", gameObject().name(), "': no MinimapMarker on its object");
}

void ShowShootEffect::Update() {
  GamePlayController* gc = GamePlayController::instance.Get();
  // A hidden form still counts: during a change the indicator keeps to the form being left.
  engine::GameObject* player = gc ? gc->currentPlayer.Get() : nullptr;
  // With no player, dist and the indicator keep their last state.
  if (!player) return;
  // Stored before the marker test, so dist stays current even without a marker.
  dist = engine::math::Distance(transform().position(), player->transform().position());
  packages::minimap::MinimapMarker* marker = mm.Get();
  if (!marker) return;
  // At exactly range the indicator is hidden.
  if (dist < range)
    marker->ShowShootingIndicator();
  else
    marker->HideShootingIndicator();
}

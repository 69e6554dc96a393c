/*
 * Shows the closing shots for as long as this object is enabled, first moving them to the current
 * form's position and heading.
 */
#include "content/scenes/ClosingStage.h"

#include <cmath>

#include "engine/log/Log.h"
#include "game/level/GamePlayController.h"

namespace content {

IRON_CLASS(ClosingStage) { c.Field("stage", &ClosingStage::stage); }

void ClosingStage::OnEnable() {
  engine::GameObject* shots = stage.Get();
  if (!shots) {
    engine::log::Warning("ClosingStage on '", gameObject().name(), "': stage is not set");
    return;
  }
  GamePlayController* level = GamePlayController::instance.Get();
  engine::GameObject* form = level ? level->currentPlayer.Get() : nullptr;
  // Without a level or a current form, the shots still appear, at the place they already have.
  if (form) {
    // Upright, whatever slope or roll the form had: only its heading counts.
    const engine::Vector3 ahead = form->transform().rotation() * engine::Vector3(0, 0, 1);
    // Measured from +z towards +x: facing (1, 0, 0) gives 90 degrees.
    const float yaw = std::atan2(ahead.x, ahead.z) * 57.2957795f;
    shots->transform().SetPosition(form->transform().position());
    shots->transform().SetEulerAngles({0, std::isfinite(yaw) ? yaw : 0.0f, 0});
  }
  // Comes after the move, so the shots never show at their old place.
  shots->SetActive(true);
}

void ClosingStage::OnDisable() {
  if (engine::GameObject* shots = stage.Get()) shots->SetActive(false);
}

}  // namespace content

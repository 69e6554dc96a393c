#include "packages/minimap/MinimapCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace packages::minimap {

IRON_CLASS(MinimapCanvas) {
  c.Field("player", &MinimapCanvas::player);
  c.Field("mapCamera", &MinimapCanvas::mapCamera);
  c.Field("height", &MinimapCanvas::height);
  c.Field("rotateWithPlayer", &MinimapCanvas::rotateWithPlayer);
}

engine::Vector3 MinimapCanvas::rectScale() const {
  if (auto* rect = GetComponent<engine::RectTransform>()) return rect->localScale();
  return transform().localScale();
}

void MinimapCanvas::SetRectScale(engine::Vector3 scale) {
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetLocalScale(scale);
  else
    transform().SetLocalScale(scale);
}

bool MinimapCanvas::shown() const {
  engine::Vector3 s = rectScale();
  return s.x != 0 && s.y != 0;
}

void MinimapCanvas::LateUpdate() {
  engine::Transform* target = player.Get();
  engine::Transform* camera = mapCamera.Get();
  if (!target || !camera) return;
  // After every mover of the frame, so the map never lags a frame behind the player.
  camera->SetPosition(target->position() + engine::Vector3(0, height, 0));
  float yaw = rotateWithPlayer ? target->eulerAngles().y : 0.0f;
  camera->SetEulerAngles({90, yaw, 0});
}

}  // namespace packages::minimap

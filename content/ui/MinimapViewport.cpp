/*
 * Turns the minimap panel's place on the screen into the viewport of the camera on the same
 * object, afresh in each LateUpdate. When the panel cannot be shown or is too small, it disables
 * the camera but not itself, so a later pass can switch the camera on again.
 */
#include "content/ui/MinimapViewport.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace content {

IRON_CLASS(MinimapViewport) {
  c.Field("map", &MinimapViewport::map);
  c.Field("inset", &MinimapViewport::inset);
}

void MinimapViewport::LateUpdate() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  packages::minimap::MinimapCanvas* minimap = map.Get();
  const engine::RectTransform* rect = minimap && minimap->isActiveAndEnabled() && minimap->shown()
                                          ? minimap->GetComponent<engine::RectTransform>()
                                          : nullptr;
  std::optional<engine::UiFrame> frame;
  if (rect) frame = engine::UiSystem::Current().FrameOf(*rect);
  if (!frame) {
    camera->SetEnabled(false);
    return;
  }
  const engine::UiQuad quad = frame->Quad();
  // The inset is in canvas units, the quad in pixels: 4 units at a scale of 1.5 keep 6 pixels
  // clear.
  const float pad = inset * frame->toScreen.UniformScale();
  const engine::Screen& screen = engine::Screen::Current();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const engine::Vector2 lo = quad.Min() + engine::Vector2(pad), hi = quad.Max() - engine::Vector2(pad);
  // Less than a pixel left after the inset counts as hidden, and an empty screen must not reach
  // the divisions below.
  if (hi.x - lo.x < 1 || hi.y - lo.y < 1 || w <= 0 || h <= 0) {
    camera->SetEnabled(false);
    return;
  }
  // Quads count pixels from the top left, camera rectangles from the bottom left.
  camera->rect = {lo.x / w, 1 - hi.y / h, (hi.x - lo.x) / w, (hi.y - lo.y) / h};
  camera->SetEnabled(true);
}

}  // namespace content

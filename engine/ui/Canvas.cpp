/*
 * Exposes the canvas's layout settings as named fields and keeps the canvas listed with the
 * current UiSystem from OnEnable until OnDisable.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRON_CLASS(Canvas) {
  c.Field("sortingOrder", &Canvas::sortingOrder);
  c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  c.Field("fitSafeArea", &Canvas::fitSafeArea);
  c.Field("minUnitDp", &Canvas::minUnitDp);
}

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
  // Only the density comes from the current UI; the caller picks the screen size.
  return CanvasScale(*this, screenSize, UiSystem::Current().displayDpi());
}

void Canvas::OnEnable() { UiSystem::Current().AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Current().RemoveCanvas(*this); }

}  // namespace engine

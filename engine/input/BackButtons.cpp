#include "engine/input/BackButtons.h"

#include "engine/core/GameObject.h"
#include "engine/input/BackRequest.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRON_CLASS(BackButtons) { c.Op("Back", &BackButtons::Back); }

bool BackButtons::Reachable(const Button& button) {
  if (!button.IsInteractable()) return false;
  const auto* rect = button.gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  UiSystem& ui = UiSystem::Current();
  const auto quad = ui.ScreenQuad(*rect);
  if (!quad) return false;
  // The quad is in pixels from the top; pointers count from the bottom.
  const Vector2 c = quad->Center();
  return ui.HitTest({c.x, static_cast<float>(Screen::Current().height) - c.y}).control == &button;
}

bool BackButtons::PressFirst(const std::vector<Ref<Button>>& list) {
  for (const Ref<Button>& ref : list)
    if (Button* b = ref.Get(); b && Reachable(*b)) return b->Click();
  return false;
}

bool BackButtons::Back() {
  const bool pressed = PressFirst(buttons);
  if (!pressed) log::Info("BackButtons on '", gameObject().name(), "': nothing to go back to here");
  return pressed;
}

void BackButtons::Update() {
  if (BackRequest::Current().pending()) Back();
}

void BackButtons::OnApplicationPause(bool paused) {
  if (paused && isActiveAndEnabled()) PressFirst(onFocusLost);
}

}  // namespace engine

#include "engine/input/BackButtons.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/BackRequest.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRON_CLASS(BackButtons) { c.Op("Back", &BackButtons::Back); }
IRON_CLASS(KeyButtons) {}

bool CanPressNow(const Button& button) {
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
    if (Button* b = ref.Get(); b && CanPressNow(*b)) return b->Click();
  return false;
}

bool BackButtons::Back() {
  for (const std::string& name : closeFirst)
    if (GameObject* g = Find(name))
      if (Button* b = g->GetComponent<Button>(); b && CanPressNow(*b)) return b->Click();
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

void KeyButtons::Update() {
  // A key presses one button a frame: the one that changes the robot into the car must not
  // also find the car's button back to the robot, shown by that very press.
  std::vector<std::string> used;
  for (const Keyed& k : keyed) {
    Button* b = k.button.Get();
    if (!b) continue;
    for (const std::string& key : k.keys) {
      if (!Input::GetKeyDown(key) || std::find(used.begin(), used.end(), key) != used.end()) continue;
      if (!CanPressNow(*b)) continue;
      used.push_back(key);
      b->Click();
      break;
    }
  }
}

}  // namespace engine

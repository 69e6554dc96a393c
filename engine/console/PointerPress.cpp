/*
 * Clicks an object's button in two ways: one trusts the bool its operation returns, the other
 * sends a tap and compares the button's click count before and after.
 */
#include "engine/console/PointerPress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

PressOutcome PressButton(GameObject& target) {
  Component* button = target.GetComponentByClassName("Button");
  if (!button) return PressOutcome::NoButton;
  const Operation* click = button->GetClass().FindOperation("Click");
  // A Click returning a Sequence fills `make` and leaves `call` empty, so it counts as no button.
  if (!click || !click->call) return PressOutcome::NoButton;
  OpArg result;
  Engine::Current().Guarded(*button, "Click", [&] { result = click->call(*button, {}); });
  // A Click without a bool result gives a null pointer here, hence Ignored.
  const bool* clicked = std::get_if<bool>(&result);
  return clicked && *clicked ? PressOutcome::Clicked : PressOutcome::Ignored;
}

PressOutcome TapButton(GameObject& target) {
  Button* button = target.GetComponent<Button>();
  if (!button) return PressOutcome::NoButton;
  const RectTransform* rect = target.GetComponent<RectTransform>();
  if (!rect || !target.activeInHierarchy()) return PressOutcome::Ignored;
  UiSystem& ui = UiSystem::Current();
  const std::optional<UiQuad> quad = ui.ScreenQuad(*rect);
  if (!quad) return PressOutcome::Ignored;
  // Quads count from the top-left, pointers from the bottom-left.
  const Vector2 middle = quad->Center();
  // With height 1080, a middle at y 200 becomes 880.
  const Vector2 at{middle.x, static_cast<float>(Screen::Current().height) - middle.y};
  const int before = button->clickCount();
  // The tap may destroy the button, so `still` is tested before its count is read; a button gone
  // by then reports Ignored.
  Ref<Button> still(button);
  ui.Tap(at);
  return still && still->clickCount() > before ? PressOutcome::Clicked : PressOutcome::Ignored;
}

}  // namespace engine

/*
 * Turns a press on an object into one guarded call of its button's operation and maps the answer
 * to an outcome.
 */
#include "engine/console/PointerPress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

PressOutcome PressButton(GameObject& target) {
  Component* button = target.GetComponentByClassName("Button");
  if (!button) return PressOutcome::NoButton;
  const Operation* click = button->GetClass().FindOperation("Click");
  if (!click || !click->call) return PressOutcome::NoButton;
  OpArg result;
  Engine::Current().Guarded(*button, "Click", [&] { result = click->call(*button, {}); });
  // A result that holds no bool gives a null pointer here and counts as Ignored.
  const bool* clicked = std::get_if<bool>(&result);
  return clicked && *clicked ? PressOutcome::Clicked : PressOutcome::Ignored;
}

}  // namespace engine

/*
 * Counts the fingers resting on the control and turns the first one down and the last one up into
 * a single hold on the shared gamepad. Pointer events edit fingers_; its change from empty to
 * non-empty calls Hold and the change back calls Unhold, while LetGo forces the same ending for
 * the base class. Keys bound in Awake reach the same gamepad button without passing through the
 * finger list.
 */
#include "packages/gamepad/TouchButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace packages::gamepad {

IRON_CLASS(TouchButton) {
  c.Field("buttonName", &TouchButton::buttonName);
  c.Field("axisName", &TouchButton::axisName);
  c.Field("axisValue", &TouchButton::axisValue);
}

void TouchButton::Awake() {
  TouchControl::Awake();
  if (keys.empty()) return;
  VirtualGamepad& pad = VirtualGamepad::Get();
  for (const std::string& key : keys) pad.BindKey(gamepadButton(), key);
}

std::vector<std::string> TouchButton::FedNames() const {
  std::vector<std::string> names{gamepadButton()};
  if (!axisName.empty()) names.push_back(axisName);
  return names;
}

void TouchButton::OnPointerDown(const engine::UiPointer& pointer) {
  if (!bindingEnabled_) return;
  if (std::find(fingers_.begin(), fingers_.end(), pointer.id) != fingers_.end()) return;
  fingers_.push_back(pointer.id);
  if (fingers_.size() == 1) Hold();
}

void TouchButton::OnPointerUp(const engine::UiPointer& pointer, bool) {
  // A finger refused on the way down, such as one pressed while the binding was off, is not in the
  // list, so lifting it releases nothing.
  if (!std::erase(fingers_, pointer.id)) return;
  if (fingers_.empty()) Unhold();
}

void TouchButton::LetGo() {
  if (fingers_.empty()) return;
  // Emptied before Unhold so that onRelease handlers see held() as false and a nested LetGo
  // returns at once.
  fingers_.clear();
  Unhold();
}

void TouchButton::Hold() {
  VirtualGamepad& pad = VirtualGamepad::Get();
  heldButton_ = gamepadButton();
  heldAxis_ = axisName;
  pad.PressButton(heldButton_, engine::Ref<engine::Component>(this));
  if (!heldAxis_.empty()) pad.SetAxis(heldAxis_, axisValue);
  onPress.Invoke(gameObject().Path());
}

void TouchButton::Unhold() {
  // Also runs while a scene is torn down: do not make the gamepad then (Hold made it anyway).
  if (VirtualGamepad* pad = VirtualGamepad::Find()) {
    pad->ReleaseButton(heldButton_, engine::Ref<engine::Component>(this));
    if (!heldAxis_.empty()) pad->SetAxis(heldAxis_, 0);
  }
  onRelease.Invoke(gameObject().Path());
}

}  // namespace packages::gamepad

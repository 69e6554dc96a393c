// An on-screen button of the gamepad: while a finger (or the mouse) holds it, the gamepad's
// button of its name is held, and optionally an axis reads a value ("run" = 1). Several fingers
// on it count as one hold; a finger that slides off lets go.
//   buttonName  the gamepad button it holds; empty: its object's name
//   axisName    a gamepad axis set to axisValue while held, 0 after; empty: none
//   axisValue   see axisName (1)
//   keys        keys bound to the same gamepad button when it wakes, e.g. "space",
//               "joystick button 0", so the desktop presses it too
//   onPress, onRelease  handlers run when the hold starts and ends
//   bindingEnabled  (TouchControl) the press binding
#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"
#include "packages/gamepad/TouchControl.h"

namespace packages::gamepad {

class TouchButton : public TouchControl {
  IRON_COMPONENT(TouchButton, TouchControl)

 public:
  std::string buttonName;
  std::string axisName;
  float axisValue = 1;
  std::vector<std::string> keys;
  engine::UiEvent<> onPress;
  engine::UiEvent<> onRelease;

  // The gamepad button it holds.
  const std::string& gamepadButton() const { return buttonName.empty() ? name() : buttonName; }
  // Held by a finger with the binding on.
  bool held() const { return !fingers_.empty(); }

  void Awake() override;
  void OnPointerDown(const engine::UiPointer& pointer) override;
  void OnPointerUp(const engine::UiPointer& pointer, bool inside) override;

 protected:
  void LetGo() override;
  std::vector<std::string> FedNames() const override;

 private:
  void Hold();
  void Unhold();

  std::vector<int> fingers_;
  std::string heldButton_, heldAxis_;  // what the hold fed, in case the names change meanwhile
};

}  // namespace packages::gamepad

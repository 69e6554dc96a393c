// A swipe area of the gamepad for looking around: while a finger drags on it, its two axes read
// the finger's movement in that frame times the sensitivity (the same scale as the mouse's
// "Mouse X"/"Mouse Y"), and 0 in frames the finger holds still.
//   horizontalAxis, verticalAxis  the gamepad axes it writes ("Mouse X", "Mouse Y")
//   sensitivity  axis units per pixel of movement
//   bindingEnabled  (TouchControl) the pad's binding
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "packages/gamepad/TouchControl.h"

namespace packages::gamepad {

class TouchPad : public TouchControl {
  IRON_COMPONENT(TouchPad, TouchControl)

 public:
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  float sensitivity = engine::InputSystem::kMouseAxisScale;

  bool held() const { return finger_.has_value(); }

  void OnPointerDown(const engine::UiPointer& pointer) override;
  void OnDrag(const engine::UiPointer& pointer) override;
  void OnPointerUp(const engine::UiPointer& pointer, bool inside) override;
  bool KeepsPointerOutside() const override { return true; }

 protected:
  void LetGo() override;
  std::vector<std::string> FedNames() const override { return {horizontalAxis, verticalAxis}; }

 private:
  std::optional<int> finger_;
};

}  // namespace packages::gamepad

// An on-screen thumbstick: a finger that goes down on its background and drags moves the knob
// (clamped to the radius) and writes two gamepad axes in -1..1, the knob's offset over the
// radius, 0 inside the dead zone. Letting go, losing the finger, hiding or disabling it, or
// switching its binding off writes 0 and re-centres the knob. Every frame it is held outside the
// dead zone it raises the move event with its value; when it lets go, the move-end event. Both
// events are shared by every joystick of the engine context and carry the joystick's name, its
// object's name.
//   horizontalAxis, verticalAxis  the gamepad axes it writes ("Horizontal", "Vertical")
//   knob      the child rectangle that follows the finger; none: the first child rectangle
//   radius    how far the knob travels, in the joystick's units; 0: half its smaller side
//   deadZone  fraction of the radius around the centre that reads 0
//   bindingEnabled  (TouchControl) the joystick-state binding
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "packages/gamepad/JoystickEvent.h"
#include "packages/gamepad/TouchControl.h"

namespace packages::gamepad {

// The joystick events of one engine context.
struct JoystickEvents : engine::EngineSystem {
  JoystickEvent<engine::Vector2> onMove;
  JoystickEvent<> onMoveEnd;
};

class TouchJoystick : public TouchControl {
  IRON_COMPONENT(TouchJoystick, TouchControl)

 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  engine::Ref<engine::RectTransform> knob;
  float radius = 0;
  float deadZone = 0.1f;

  // Raised with (name, value) and (name).
  static JoystickEvent<engine::Vector2>& onMove();
  static JoystickEvent<>& onMoveEnd();

  const std::string& joystickName() const { return name(); }
  bool held() const { return finger_.has_value(); }
  // The value it writes, after the dead zone.
  engine::Vector2 value() const { return value_; }

  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::UiPointer& pointer) override;
  void OnDrag(const engine::UiPointer& pointer) override;
  void OnPointerUp(const engine::UiPointer& pointer, bool inside) override;
  bool KeepsPointerOutside() const override { return true; }

 protected:
  void LetGo() override;
  std::vector<std::string> FedNames() const override { return {horizontalAxis, verticalAxis}; }

 private:
  engine::RectTransform* Knob();
  void Follow(engine::Vector2 pointerPosition);
  void Write(engine::Vector2 value);

  std::optional<int> finger_;
  engine::Vector2 value_{0, 0};
  engine::Vector2 knobRest_{0, 0};
  bool knobRestKnown_ = false;
};

}  // namespace packages::gamepad

// The panel that carries the on-screen joystick and buttons. The game shows and hides it by
// activating its object; hiding it lets go of every axis, as lifting the fingers would.
#pragma once

#include "engine/core/Component.h"

namespace packages::gamepad {

class GamepadPanel : public engine::Component {
  IRON_COMPONENT(GamepadPanel, engine::Component)

 public:
  bool shown() const { return isActiveAndEnabled(); }
  void OnDisable() override;
};

}  // namespace packages::gamepad

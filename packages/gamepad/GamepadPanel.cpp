#include "packages/gamepad/GamepadPanel.h"

#include "packages/gamepad/VirtualGamepad.h"

namespace packages::gamepad {

IRON_CLASS(GamepadPanel) {}

void GamepadPanel::OnDisable() { VirtualGamepad::Get().ReleaseAll(); }

}  // namespace packages::gamepad

/*
 * Releases whatever the virtual gamepad holds when the panel is disabled, if one exists.
 */
#include "packages/gamepad/GamepadPanel.h"

#include "packages/gamepad/VirtualGamepad.h"

namespace packages::gamepad {

IRON_CLASS(GamepadPanel) {}

void GamepadPanel::OnDisable() {
  if (VirtualGamepad* pad = VirtualGamepad::Find()) pad->ReleaseAll();
}

}  // namespace packages::gamepad

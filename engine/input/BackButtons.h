// A screen's answer to the back request (BackRequest.h): presses the first of its buttons that a
// finger could press now (shown, interactable and not covered at its middle by a dialog or a
// loading cover), so the back key does exactly what that button does on screen. The order
// is the screen's: an open dialog's close button before the screen's own back button. When the
// application loses focus it presses the first pressable of `onFocusLost` (the level's pause
// button), so play waits behind the pause dialog; coming back presses nothing. One per scene.
//   buttons      tried in order on each back request (authored)
//   onFocusLost  tried in order when the application pauses (authored); may be empty
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace engine {

class BackButtons : public Component {
  IRON_COMPONENT(BackButtons, Component)

 public:
  std::vector<Ref<Button>> buttons;
  std::vector<Ref<Button>> onFocusLost;

  // Presses the first pressable of `buttons`; false when none could be pressed.
  bool Back();

  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  static bool Reachable(const Button& button);
  static bool PressFirst(const std::vector<Ref<Button>>& list);
};

}  // namespace engine

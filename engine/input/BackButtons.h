// A screen's answer to the back request (BackRequest.h): presses the first of its buttons that a
// finger could press now (shown, interactable and not covered at its middle by a dialog or a
// loading cover), so the back key does exactly what that button does on screen. The order
// is the screen's: an open dialog's close button before the screen's own back button. When the
// application loses focus it presses the first pressable of `onFocusLost` (the level's pause
// button), so play waits behind the pause dialog; coming back presses nothing. One per scene.
//   buttons      tried in order on each back request (authored)
//   onFocusLost  tried in order when the application pauses (authored); may be empty
//   closeFirst   names of buttons made later over everything (an advert's close box), looked up
//                when the request comes and pressed before `buttons` if shown (authored)
//
// KeyButtons gives on-screen buttons keys of the keyboard and the gamepad: a key going down
// presses the first of its buttons a finger could press now, and nothing else that frame.
//   keyed        buttons with their keys ("2", "joystick button 4"), in order (authored)
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace engine {

// Shown, interactable and the top-most control at its middle, as a finger would find it.
bool CanPressNow(const Button& button);

class BackButtons : public Component {
  IRON_COMPONENT(BackButtons, Component)

 public:
  std::vector<Ref<Button>> buttons;
  std::vector<Ref<Button>> onFocusLost;
  std::vector<std::string> closeFirst;

  // Presses the first pressable of `buttons`; false when none could be pressed.
  bool Back();

  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  static bool PressFirst(const std::vector<Ref<Button>>& list);
};

class KeyButtons : public Component {
  IRON_COMPONENT(KeyButtons, Component)

 public:
  struct Keyed {
    Ref<Button> button;
    std::vector<std::string> keys;
  };
  std::vector<Keyed> keyed;

  void Update() override;
};

}  // namespace engine

// The player asking to go back one step: pause play, close a dialog, leave a screen. Raised by
// Esc, by the gamepad's Start (and its B, which the window also reads as "escape") and by a
// phone's back key (the window reads it as "escape" too), or from code with Raise. A scene answers
// it with BackButtons; the request is a frame's, like a key press.
#pragma once

#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class BackRequest : public EngineSystem {
 public:
  static constexpr std::string_view kKeys[] = {"escape", "joystick button 7"};

  // The current engine context's request.
  static BackRequest& Current();

  // A request from code (tests, a window event): it stands for the next frame, once.
  void Raise() { raised_ = true; }
  // Whether the player asked to go back this frame.
  bool pending() const;

  void BeforeUpdate() override;

 private:
  bool raised_ = false;
  bool now_ = false;
};

}  // namespace engine

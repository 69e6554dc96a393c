#include "game/player/JoyStickHandler.h"

#include "engine/core/Template.h"
#include "packages/gamepad/TouchJoystick.h"

IRON_CLASS(JoyStickHandler) {
  c.Op("OnJoystickMove", &JoyStickHandler::OnJoystickMove);
  c.Op("OnJoystickMoveEnd", &JoyStickHandler::OnJoystickMoveEnd);
  c.Field("joystick", &JoyStickHandler::joystick);
  c.Field("soundcheck", &JoyStickHandler::soundcheck);
  c.Field("playerMoves", &JoyStickHandler::playerMoves_);
  c.Field("playerMoveEnds", &JoyStickHandler::playerMoveEnds_);
}

using packages::gamepad::TouchJoystick;

void JoyStickHandler::Start() {
  joystick = engine::Find(kJoystickName);
  anim = GetComponent<engine::Animator>();
  soundcheck = true;
}

void JoyStickHandler::OnEnable() {
  const engine::Ref<engine::Component> self(this);
  // Enabling twice without a disable in between must not leave two subscriptions.
  if (!TouchJoystick::onMove().HasBinding(self, "OnJoystickMove"))
    TouchJoystick::onMove().AddBinding(self, "OnJoystickMove");
  if (!TouchJoystick::onMoveEnd().HasBinding(self, "OnJoystickMoveEnd"))
    TouchJoystick::onMoveEnd().AddBinding(self, "OnJoystickMoveEnd");
}

void JoyStickHandler::Unsubscribe() {
  const engine::Ref<engine::Component> self(this);
  TouchJoystick::onMove().RemoveBinding(self, "OnJoystickMove");
  TouchJoystick::onMoveEnd().RemoveBinding(self, "OnJoystickMoveEnd");
}

void JoyStickHandler::OnDisable() { Unsubscribe(); }
void JoyStickHandler::OnDestroy() { Unsubscribe(); }

// Only the name is looked at: the robot's steering reads the gamepad axes itself. The counts
// show in the inspector which joystick is talking.
void JoyStickHandler::OnJoystickMove(std::string joystickName) {
  if (joystickName == kJoystickName) ++playerMoves_;
}

void JoyStickHandler::OnJoystickMoveEnd(std::string joystickName) {
  if (joystickName == kJoystickName) ++playerMoveEnds_;
}

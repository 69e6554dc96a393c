// Lets A/D (the stick held hard over) turn the robot and brings the camera round behind it: the
// rig turns with the robot at the robot's own rate, easing in over a short delay, so walking on
// does not swing the robot back to the old view; once the turn ends the camera settles in behind.
// Looking with the mouse or the stick takes over from the follow at once.
//   cam       the robot's follow rig
//   walker    the robot's walking controller (its facing and turn rate)
//   delay     seconds before the camera comes round with a turn
//   settle    rate (1/s) at which it settles behind the robot after the turn
#pragma once

#include "engine/core/Component.h"
#include "game/player/Human_Controller1.h"
#include "packages/freelook/FreeLookCam.h"

class TurnFollow : public engine::Component {
  IRON_COMPONENT(TurnFollow, engine::Component)

 public:
  engine::Ref<packages::freelook::FreeLookCam> cam;
  engine::Ref<Human_Controller1> walker;
  float delay = 0.25f;
  float settle = 3;

  void LateUpdate() override;

 private:
  float heldFor_ = 0;
  float settling_ = 0;  // seconds of settling left after a turn
};

// A plain physics mover for props and demo droids: every physics step it pulls the body's
// velocity towards movementDirection times walkingSpeed, with no readiness test and no turning.
//   walkingSpeed       speed reached along the movement direction
//   walkingSnappyness  how hard the velocity is pulled towards the wanted one
#pragma once

#include "packages/droidai/MovementMotor.h"

class DemoMotor : public packages::droidai::MovementMotor {
  IRON_COMPONENT(DemoMotor, packages::droidai::MovementMotor)

 public:
  float walkingSpeed = 5;
  float walkingSnappyness = 50;

  void FixedUpdate() override;
};

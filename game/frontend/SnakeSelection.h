// The second garage screen: the garage's logic, without the robot's voice when it is tapped and
// without an advert when a robot is selected (fields: see RobotGarage).
#pragma once

#include "game/frontend/SelectionController.h"

class SnakeSelection : public RobotGarage {
  IRON_COMPONENT(SnakeSelection, RobotGarage)

 protected:
  bool advertOnSelect() const override { return false; }
};

// The main menu's showroom: the camera object orbits the displayed vehicle, slowly on its own,
// faster and zoomed in while the player drags.
//   vehicleRoot        the point the camera orbits (authored)
//   cameraRotateSpeed  drag sensitivity and idle orbit rate (authored, 5)
//   x                  current orbit rate, degrees per frame
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class MainMenu_Controller : public engine::Component {
  IRON_COMPONENT(MainMenu_Controller, engine::Component)

 public:
  engine::Ref<engine::Transform> vehicleRoot;
  float cameraRotateSpeed = 5;
  float x = 0;

  void Update() override;
};

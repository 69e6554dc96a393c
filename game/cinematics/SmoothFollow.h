// The main camera's follow: stays `distance` behind and `height` above its target, smoothing its
// yaw (the short way round) and its height, and looks at the target. Buttons switch presets.
//   target             what the camera follows; it stands still while none is set
//   distance, height   horizontal distance behind and height above the target
//   heightDamping      rate of the height smoothing, per second
//   rotationDamping    rate of the yaw smoothing, per second
//   X                  yaw offset in degrees added to the target's yaw
//   truck_camrotation, playercam, playercam1  targets of the three presets
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SmoothFollow : public engine::Component {
  IRON_COMPONENT(SmoothFollow, engine::Component)

 public:
  engine::Ref<engine::GameObject> target;
  float distance = 5;
  float height = 2;
  float heightDamping = 2;
  float rotationDamping = 3;
  float X = 0;
  engine::Ref<engine::GameObject> truck_camrotation;
  engine::Ref<engine::GameObject> playercam;
  engine::Ref<engine::GameObject> playercam1;

  void LateUpdate() override;

  void player_cams();
  void player_cams1();
  void Truck_Cam_rotation();
  void CameraSwitch(engine::GameObject* object, float newDistance, float newHeight);
};

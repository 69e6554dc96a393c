// Holds its object at the pose of a target: copied when the object is enabled and, optionally,
// every frame.
//   targetPos    the transform whose world position and rotation are copied
//   setInUpdate  also copy them every frame
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class SetRoboPos : public engine::Component {
  IRON_COMPONENT(SetRoboPos, engine::Component)

 public:
  engine::Ref<engine::Transform> targetPos;
  bool setInUpdate = false;

  void OnEnable() override;
  void Update() override;

 private:
  void Copy();
};

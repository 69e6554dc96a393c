// Slides a camera sideways while it keeps looking at its target, so it circles the target.
//   targets        candidate targets (read by whoever picks currentTarget)
//   currentTarget  what the camera keeps looking at
//   speed          sideways speed, metres per second
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class CamRotateEffect : public engine::Component {
  IRON_COMPONENT(CamRotateEffect, engine::Component)

 public:
  std::vector<engine::Ref<engine::Transform>> targets;
  engine::Ref<engine::Transform> currentTarget;
  float speed = 2;

  void Update() override;
};

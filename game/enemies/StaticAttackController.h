// Attack of a turret: turns its head towards the player within its arc and fires while the
// player is in range. Enabling it switches the droid on.
//   lockVerticalRotation  the head turns about the vertical axis only
//   rotationSpeed         turning rate factor
//   rotationAngle         full angle of the head's arc around the turret's own orientation
//   head                  the part that turns
#pragma once

#include "engine/core/Transform.h"
#include "game/enemies/AIBehaviour.h"

class StaticAttackController : public AIBehaviour {
  IRON_COMPONENT(StaticAttackController, AIBehaviour)

 public:
  bool lockVerticalRotation = true;
  float rotationSpeed = 1;
  float rotationAngle = 360;
  engine::Ref<engine::Transform> head;

  void OnEnable() override;
  void Update() override;
};

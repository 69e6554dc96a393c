// Attack of a hovering droid: flies to a point half a metre short of the player (climbing or
// sinking with it), brakes when it is there, and fires while the player is in range.
//   targetDistanceMin  distance to that point below which it brakes
#pragma once

#include "game/enemies/AIBehaviour.h"

class HoverAttackMoveController : public AIBehaviour {
  IRON_COMPONENT(HoverAttackMoveController, AIBehaviour)

 public:
  float targetDistanceMin = 0.3f;

  void Update() override;
};

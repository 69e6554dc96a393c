// Attack of a wheeled droid: chases the player while it sees it, holds a stand-off distance once
// close (entering below targetDistanceMin, leaving above targetDistanceMax), backs away along the
// player's course when the player comes straight at it, fires while in range, and gives up after
// more than 3 s without sight of the player.
//   targetDistanceMin  horizontal distance below which it counts as in range
//   targetDistanceMax  horizontal distance above which it counts as out of range again
#pragma once

#include "game/enemies/AIBehaviour.h"

class WheelerAttackMoveController : public AIBehaviour {
  IRON_COMPONENT(WheelerAttackMoveController, AIBehaviour)

 public:
  float targetDistanceMin = 2;
  float targetDistanceMax = 3;

  void Update() override;
  bool inRangeState() const { return inRange; }

 private:
  bool inRange = false;
  float lostTime = -1;
};

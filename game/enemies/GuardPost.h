// What a droid does while it has no track of the player: it keeps to its post. It notes where its
// root stood and which way it faced when it was created (it sits on a child of the root); after
// a chase it rolls back there and turns to its old heading. The droid's brain switches it on when
// the track is lost and off when the player is spotted again. Nothing moves while the level is
// held.
//   arrival  horizontal distance from the post within which the droid counts as home
#pragma once

#include "engine/math/Math.h"
#include "game/enemies/AIBehaviour.h"

class GuardPost : public AIBehaviour {
  IRON_COMPONENT(GuardPost, AIBehaviour)

 public:
  float arrival = 1.5f;

  void Awake() override;
  void Update() override;
  bool home() const { return home_; }
  engine::Vector3 post() const { return post_; }

 private:
  bool home_ = true;
  engine::Vector3 post_{0, 0, 0};
  engine::Vector3 heading_{0, 0, 1};
};

#include "game/enemies/GuardPost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/LevelHold.h"

namespace m = engine::math;

IRON_CLASS(GuardPost) {
  c.Field("arrival", &GuardPost::arrival);
  c.Field("home", &GuardPost::home_);
}

void GuardPost::Awake() {
  // The post is where the droid's root stands when the level first shows it.
  if (engine::Transform* root = transform().parent()) {
    post_ = root->position();
    heading_ = root->forward();
    heading_.y = 0;
  }
}

void GuardPost::Update() {
  if (!Assembled()) return;
  engine::Transform& body = character()->transform();
  packages::droidai::MovementMotor& mover = *motor();
  if (LevelHeld()) {
    mover.movementDirection = engine::Vector3(0);
    return;
  }
  engine::Vector3 back = post_ - body.position();
  back.y = 0;
  const float d = m::Magnitude(back);
  // Home within arrival, away again only beyond twice that: a nudge does not set it rolling.
  home_ = d <= (home_ ? 2 * arrival : arrival);
  if (home_) {
    mover.movementDirection = engine::Vector3(0);
    mover.facingDirection = heading_;
    return;
  }
  // Full speed while far, easing in over the last few metres so it does not overshoot.
  mover.movementDirection = back / d * m::Clamp(d / 4, 0.3f, 1.0f);
  mover.facingDirection = back;
}

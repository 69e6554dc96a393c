/*
 * Turns the ground covered since the last frame into a smoothed forward speed and picks the gait
 * from that; Start takes the first position so that the first frame does not measure a jump from
 * the origin.
 */
#include "game/player/GaitAnimator.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

IRON_CLASS(GaitAnimator) {
  c.Field("walkSpeed", &GaitAnimator::walkSpeed);
  c.Field("gait", &GaitAnimator::gait_);
}

void GaitAnimator::Start() { last_ = transform().position(); }

void GaitAnimator::Update() {
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 now = transform().position();
  const engine::Vector3 moved = now - last_;
  last_ = now;
  if (dt <= 0) return;
  // Frames with no physics step read as standing still; a short average hides them.
  const float along = glm::dot(moved, transform().forward()) / dt;
  // At dt 0.02 this closes a fifth of the gap; the clamp keeps frames longer than 0.1 s from
  // overshooting.
  smoothed_ += (along - smoothed_) * engine::math::Clamp01(dt * 10);
  int gait = 0;
  if (smoothed_ < -kStandSpeed) gait = -1;
  else if (smoothed_ > walkSpeed) gait = 2;
  else if (smoothed_ > kStandSpeed) gait = 1;
  gait_ = gait;
  if (engine::Animator* a = anim.Get()) a->SetInteger("Move", gait);
}

// Lets the robot's state machine follow how the body actually moves: every frame it measures the
// speed along the robot's facing and sets the integer "Move" (-1 walking back, 0 standing, 1
// walking, 2 running). The walking controller moves the body; this only watches it.
//   anim       the state machine
//   walkSpeed  speeds above this (m/s) count as running
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class GaitAnimator : public engine::Component {
  IRON_COMPONENT(GaitAnimator, engine::Component)

 public:
  static constexpr float kStandSpeed = 0.4f;

  engine::Ref<engine::Animator> anim;
  float walkSpeed = 6;

  int gait() const { return gait_; }

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 last_{0};
  float smoothed_ = 0;
  int gait_ = 0;
};

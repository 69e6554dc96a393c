// The transformation object: plays one change of form as a timed sequence on its four models
// (0 robot to bike, 1 robot to car, 2 bike to robot, 3 car to robot) and the particle effect,
// then hands over to the level controller's OnSpecificPlayer.
//   anims           the four models, all starting inactive
//   playerIndex     the model played first
//   animIndex       clip selector written into the AnimIndex of anims[0]
//   NextPlayer      the model shown in the second half
//   particleEffect  shown from the second half on
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TransformationHandler : public engine::Component {
  IRON_COMPONENT(TransformationHandler, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> anims;
  int32_t playerIndex = 0;
  int32_t animIndex = 0;
  int32_t NextPlayer = 0;
  engine::Ref<engine::GameObject> particleEffect;

  // Scaled game time at which the running change began.
  float startedAt() const { return startedAt_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence Play();
  engine::GameObject* Model(int32_t index, const char* what);
  float startedAt_ = 0;
};

// On a transformation model: hands its clip selector to the model's state machine.
//   anim   the model's state machine
//   index  written into its integer "Index" whenever the model is shown
class AnimIndex : public engine::Component {
  IRON_COMPONENT(AnimIndex, engine::Component)

 public:
  engine::Ref<engine::Animator> anim;
  int32_t index = 0;

  void OnEnable() override;
};

// Picks the variant of a closing animation: every enabling, on any instance, plays the next of
// the four variants in turn.
//   anim       the animated character's state machine (integer parameter "Index", 0 to 3)
//   animIndex  the next variant, shared by every instance for the whole run
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class RandomFinalAnim : public engine::Component {
  IRON_COMPONENT(RandomFinalAnim, engine::Component)

 public:
  static constexpr int32_t kVariants = 4;
  static inline int32_t animIndex = 0;

  engine::Ref<engine::Animator> anim;

  void OnEnable() override;
};

// Shows on the attack buttons when a move can be pressed again: while an attack plays (and a
// press would be dropped) the buttons are dimmed, and they light up again as the robot returns
// to its pose.
//   attacks    the robot's attack controller
//   buttons    the attack buttons
//   busyColor  tint of the buttons while a move plays
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "game/player/RoboEffectsController.h"

class AttackButtonsDim : public engine::Component {
  IRON_COMPONENT(AttackButtonsDim, engine::Component)

 public:
  engine::Ref<RoboEffectsController> attacks;
  std::vector<engine::Ref<engine::Selectable>> buttons;
  engine::Color busyColor{0.45f, 0.45f, 0.45f, 0.55f};

  bool dimmed() const { return dimmed_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Set(bool dim);

  bool dimmed_ = false;
  std::vector<engine::Color> normal_;
};

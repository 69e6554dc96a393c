// Level 1's opening cut scene: six shots switched on one after another, then the level
// controller's skippp hands the player control (27 s in all).
//   scene1 .. scene6  the shots in playing order; scene1 starts active, the others inactive
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CUT_SCENES2 : public engine::Component {
  IRON_COMPONENT(CUT_SCENES2, engine::Component)

 public:
  // How long each shot is held, in playing order.
  static constexpr std::array<float, 6> kShotSeconds{4, 4, 5, 7, 4, 3};

  engine::Ref<engine::GameObject> scene1, scene2, scene3, scene4, scene5, scene6;

  void Start() override;
  engine::Sequence scene();

 private:
  void Show(const engine::Ref<engine::GameObject>& shot, bool shown, int number);
};

// Scene glue for the tutorial: moves the tutorial on when the player presses the control it has
// highlighted, and only then, once. A gamepad button is watched every frame; a clicked button
// calls Clicked through its binding.
//   button     the virtual gamepad's button name; empty for a click button
//   control    the highlighted control: it must be showing with its pulse on
//   form       for a form button, the form it changes into ("Car", "Robot"): the step waits for
//              the end of the frame and moves on only if that change has really started (it is
//              refused while an attack or another change plays); empty: any press counts
//   target, operation  the tutorial step to call
//
// And the tutorial's starting state, which the HUD shares with every other level: put in place
// when the tutorial comes on.
//   pulsing    controls whose pulse is on from the start
//   shown      hints and stand-ins shown from the start; hidden: controls kept out of sight
//   locked     controls that are not interactable until their step
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

class TutorialStep : public engine::Component {
  IRON_COMPONENT(TutorialStep, engine::Component)

 public:
  std::string button;
  engine::Ref<engine::GameObject> control;
  engine::Ref<engine::Component> target;
  std::string operation;
  std::string form;

  void Update() override;
  void LateUpdate() override;
  void Clicked();

 private:
  void MoveOn();

  bool done_ = false;
  bool pressed_ = false;  // a form button was pressed; see in LateUpdate whether its change began
};

class TutorialStart : public engine::Component {
  IRON_COMPONENT(TutorialStart, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> pulsing, shown, hidden, locked;

  void OnEnable() override;
};

}  // namespace content

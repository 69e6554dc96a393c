// A trigger volume that runs authored callbacks when the player enters or leaves it (waking a
// group of droids, opening an ambush).
//   onEnter        run when the player enters (only the first time while triggeredOnce is set)
//   onExit         run on every exit of the player
//   triggeredOnce  the enter callbacks run once in the trigger's life
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class DemoTrigger : public engine::Component {
  IRON_COMPONENT(DemoTrigger, engine::Component)

 public:
  engine::UiEvent<> onEnter;
  engine::UiEvent<> onExit;
  bool triggeredOnce = true;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool triggered() const { return triggered_; }

 private:
  bool triggered_ = false;
};

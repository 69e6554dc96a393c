// Base of the UI controls a player can press or drag.
//   interactable  false greys the control out: it ignores presses and drags
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
  IRON_COMPONENT(Selectable, Component)

 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, enabled and on an object active in the hierarchy: a press would reach it.
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine

// Base of the on-screen gamepad's touch controls: the input binding that feeds the gamepad can
// be switched off (the game does so during attacks), and a control that is hidden, disabled or
// destroyed lets go of everything it was feeding.
//   bindingEnabled  false: presses do nothing, what it held is let go, and the axes and buttons
//                   it feeds read 0 / not held (keys bound to them too)
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace packages::gamepad {

class TouchControl : public engine::Selectable {
  IRON_COMPONENT(TouchControl, engine::Selectable)

 public:
  bool bindingEnabled() const { return bindingEnabled_; }
  void SetBindingEnabled(bool on);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Lets go of every finger and writes the gamepad back to rest.
  virtual void LetGo() = 0;
  // The gamepad axes and buttons this control feeds.
  virtual std::vector<std::string> FedNames() const = 0;

  bool bindingEnabled_ = true;

 private:
  // Follows the flag, also when it was set as a field rather than through SetBindingEnabled.
  void ApplyBinding();
  bool applied_ = true;
};

}  // namespace packages::gamepad

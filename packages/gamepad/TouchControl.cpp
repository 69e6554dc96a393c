#include "packages/gamepad/TouchControl.h"

#include "packages/gamepad/VirtualGamepad.h"

namespace packages::gamepad {

IRON_CLASS(TouchControl) {
  c.Op("SetBindingEnabled", &TouchControl::SetBindingEnabled);
  c.Field("bindingEnabled", &TouchControl::bindingEnabled_);
}

void TouchControl::SetBindingEnabled(bool on) {
  bindingEnabled_ = on;
  ApplyBinding();
}

void TouchControl::ApplyBinding() {
  if (applied_ == bindingEnabled_) return;
  applied_ = bindingEnabled_;
  if (!applied_) LetGo();
  VirtualGamepad::Get().Block(engine::Ref<engine::Component>(this),
                              applied_ ? std::vector<std::string>{} : FedNames());
}

// An authored "off" holds from the control's creation, before its first frame.
void TouchControl::Awake() { ApplyBinding(); }

void TouchControl::Update() { ApplyBinding(); }

void TouchControl::OnDisable() {
  Selectable::OnDisable();
  LetGo();
}

void TouchControl::OnDestroy() {
  LetGo();
  // A destroyed owner stops blocking by itself; say so now rather than at the next lookup.
  if (VirtualGamepad* pad = VirtualGamepad::Find(); pad && !applied_)
    pad->Block(engine::Ref<engine::Component>(this), {});
}

}  // namespace packages::gamepad

#include "packages/gamepad/TouchPad.h"

#include "packages/gamepad/VirtualGamepad.h"

namespace packages::gamepad {

IRON_CLASS(TouchPad) {
  c.Field("horizontalAxis", &TouchPad::horizontalAxis);
  c.Field("verticalAxis", &TouchPad::verticalAxis);
  c.Field("sensitivity", &TouchPad::sensitivity);
}

void TouchPad::OnPointerDown(const engine::UiPointer& pointer) {
  if (bindingEnabled_ && !finger_) finger_ = pointer.id;
}

void TouchPad::OnDrag(const engine::UiPointer& pointer) {
  if (finger_ != pointer.id) return;
  VirtualGamepad& pad = VirtualGamepad::Get();
  pad.SetAxisForFrame(horizontalAxis, pointer.delta.x * sensitivity);
  pad.SetAxisForFrame(verticalAxis, pointer.delta.y * sensitivity);
}

void TouchPad::OnPointerUp(const engine::UiPointer& pointer, bool) {
  if (finger_ == pointer.id) LetGo();
}

void TouchPad::LetGo() {
  if (!finger_) return;
  // Nothing to write back: the swipe's values only ever count for the frame they moved in.
  finger_.reset();
}

}  // namespace packages::gamepad

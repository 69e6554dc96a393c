// A push button. A press runs its onClick handlers: code, or operations the scene bound by name
// with an authored argument (a number button passes its number).
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  IRON_COMPONENT(Button, Selectable)

 public:
  UiEvent<> onClick;

  // A press: runs the handlers only while the button is interactable, enabled and its object
  // active in the hierarchy, and at most once per frame: two fingers lifted together, or a
  // finger and the mouse, are one press (handlers that change scene take effect at the end of
  // the frame, so a second click would act twice on the same state). Returns whether it clicked.
  bool Click();
  int clickCount() const { return clickCount_; }

  // A pointer let go over the button it went down on.
  void OnPointerClick(const UiPointer& pointer) override { Click(); }

 private:
  int clickCount_ = 0;
  uint64_t clickFrame_ = UINT64_MAX;  // the frame of the last click
};

}  // namespace engine

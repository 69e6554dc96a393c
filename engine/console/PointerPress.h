// A pointer click on an object's UI button, as a finger would make it: the button is found by its
// class name and clicked through its registered "Click" operation, which alone decides (active,
// enabled, interactable) and answers whether it clicked. The console and the test harness share it.
#pragma once

namespace engine {

class GameObject;

enum class PressOutcome {
  Clicked,
  Ignored,   // the button was there but did not take the click (hidden, disabled, greyed out)
  NoButton,  // the object has no button (or the button class has no Click)
};

PressOutcome PressButton(GameObject& target);

}  // namespace engine

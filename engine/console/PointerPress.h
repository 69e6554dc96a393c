// Clicking an object's UI button. PressButton clicks it through its registered "Click" operation,
// which alone decides (active, enabled, interactable) and answers whether it clicked; the test
// harness and the autoplay bot use it. TapButton, the console's `press`, goes where a finger goes.
#pragma once

namespace engine {

class GameObject;

enum class PressOutcome {
  Clicked,
  Ignored,   // the button was there but did not take the click (hidden, disabled, greyed out)
  NoButton,  // the object has no button (or the button class has no Click)
};

PressOutcome PressButton(GameObject& target);

// A finger's tap at the middle of the object's button, through the UI's pointer path: whatever
// lies on top there (an advert, a dialog, another canvas) takes the tap instead, and a button off
// the screen is out of reach. Clicked only when this button clicked.
PressOutcome TapButton(GameObject& target);

}  // namespace engine

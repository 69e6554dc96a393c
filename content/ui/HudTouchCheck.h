// What a thumb meets on the gameplay HUD, for the console: the smallest side of any control shown
// (in dp at the display's density), how many controls leave the safe area, and how many pairs of
// them overlap (the look pad behind the right half is meant to lie under the buttons and is left
// out).
//
// And what an eye meets on every canvas on the screen, in whatever scene is loaded (LayoutCheck):
// texts that leave the panel or control they sit on, texts and controls cut by the screen's edge
// or lying under a shown banner, texts and controls that meet one another, and words broken
// inside because their rectangle is narrower than the word; and controls whose touch target (the
// rectangle a finger reaches them on) is below a thumb's 48 dp at the display's density, or meets
// another control's. What lies under a modal cover (an
// image that takes the fingers across its whole canvas: a dialog's dim, a loading screen, a
// full-screen advert) is out of sight and out of reach, and is left out.
//
// Registers the console's class-wide values:
//   HudTouchCheck smallestDp | outsideSafeArea | overlapping     (read only, the gameplay HUD)
//   HudTouchCheck textOutsidePanel | cutByScreen | underBanner | colliding | brokenWords
//                 | thinTouch | touchOverlap | layoutFaults      (read only, every canvas)
//   UiSystem displayDpi                                           the density the UI scales by
//   UiSystem safeArea "X Y W H"                                   pixels from the top left
//   Screen width | height                                        the headless screen's size
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

// The least a finger's target may measure on each side, in dp (1/160 inch).
inline constexpr float kThumbTargetDp = 48;

struct LayoutCheck {
  int textOutsidePanel = 0;
  int cutByScreen = 0;
  int underBanner = 0;
  int colliding = 0;  // pairs
  int brokenWords = 0;
  int thinTouch = 0;     // controls whose touch target is below kThumbTargetDp on a side
  int touchOverlap = 0;  // pairs of controls whose touch targets meet (their drawn rectangles apart)
  std::vector<std::string> faults;  // one line each, naming the objects

  int total() const { return textOutsidePanel + cutByScreen + underBanner + colliding + brokenWords + thinTouch + touchOverlap;
  }
  // Every canvas drawn on the current screen.
  static LayoutCheck Measure();
};

struct HudTouchCheck {
  float smallestDp = 0;  // 0: no control shown
  int outsideSafeArea = 0;
  int overlapping = 0;

  // The controls under `canvas` that are active in the hierarchy, on the current screen.
  static HudTouchCheck Measure(const engine::GameObject& canvas);
  // Harmless to call again.
  static void RegisterConsoleValues();
};

}  // namespace content

// What a thumb meets on the gameplay HUD, for the console: the smallest side of any control shown
// (in dp at the display's density), how many controls leave the safe area, and how many pairs of
// them overlap (the look pad behind the right half is meant to lie under the buttons and is left
// out). Registers the console's class-wide values:
//   HudTouchCheck smallestDp | outsideSafeArea | overlapping     (read only)
//   UiSystem displayDpi                                           the density the UI scales by
//   UiSystem safeArea "X Y W H"                                   pixels from the top left
//   Screen width | height                                        the headless screen's size
#pragma once

#include "engine/core/GameObject.h"

namespace content {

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

// The root of a screen-space UI: everything below it is laid out in canvas units and drawn over
// the 3D view, in hierarchy order (later siblings on top).
//   referenceResolution  the screen size the layout was authored for; other screens scale to it
//   matchWidthOrHeight   0 scales with the width, 1 with the height, between blends the two
//   fitSafeArea          lay out inside the screen's safe area (notches) instead of the whole screen
//   minUnitDp            the fewest density-independent pixels (1/160 inch) a canvas unit may
//                        take: on a small, dense screen the canvas scales up past its fit (and so
//                        spans fewer units) rather than draw a thumb-sized control too small to
//                        hit. 0 (the default) scales by the screen's pixels alone.
//   sortingOrder         canvases with a higher order draw on top (and take pointers first)
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Component {
  IRON_COMPONENT(Canvas, Component)

 public:
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 1;
  bool fitSafeArea = false;
  float minUnitDp = 0;
  int sortingOrder = 0;

  // How many pixels one canvas unit takes on a screen of `screenSize` at the current UI's display
  // density.
  float ScaleFactorFor(Vector2 screenSize) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

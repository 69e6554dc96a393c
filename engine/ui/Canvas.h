// The root of a screen-space UI: everything below it is laid out in canvas units and drawn over
// the 3D view.
//   referenceResolution  the screen size the layout was authored for; other screens scale to it
//   sortingOrder         canvases with a higher order draw on top
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Component {
  IRON_COMPONENT(Canvas, Component)

 public:
  Vector2 referenceResolution{1280, 720};
  int sortingOrder = 0;

  // How many pixels one canvas unit takes on a screen of `screenSize`, matching the height.
  float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace engine

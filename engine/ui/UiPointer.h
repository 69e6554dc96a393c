// One pointer as the UI sees it: the mouse or a finger, while it is held down.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct UiPointer {
  static constexpr int kMouse = -1;

  int id = kMouse;              // kMouse, or the finger id of the touch
  Vector2 position{0, 0};       // pixels from the bottom-left corner, as Input reports them
  Vector2 pressPosition{0, 0};  // where it went down
  Vector2 delta{0, 0};          // movement since last frame
};

}  // namespace engine

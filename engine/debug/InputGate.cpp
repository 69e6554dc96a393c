/*
 * Decides for each window event whether the game gets it, from the overlay's flags and rectangles.
 */
#include "engine/debug/InputGate.h"

namespace engine::debug {

bool InputGate::Over(float x, float y) const {
  // Left and top edges are inside, right and bottom are not: with x 10 and w 5, 10 hits and 15
  // misses.
  for (const OverlayRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

bool InputGate::GameSees(WindowInput input, float x, float y, bool toggleKey) const {
  if (!open || toggleKey) return true;
  switch (input) {
    case WindowInput::KeyDown:
    case WindowInput::Text:
      return !wantsKeyboard;
    case WindowInput::PointerDown:
    case WindowInput::Wheel:
    case WindowInput::PointerMove:
      return !wantsMouse && !Over(x, y);
    case WindowInput::KeyUp:
    case WindowInput::PointerUp:
    case WindowInput::Other:
      return true;
  }
  return true;
}

}  // namespace engine::debug

// Which window events the game still gets while the debug overlay is open: typing in the
// overlay keeps keys from the game, and a press on the overlay never reaches the game's buttons.
// Releases always go through, so whatever the game holds is let go of; the overlay's toggle key
// always reaches the game's input, which is where the overlay reads it (scripts press it too).
#pragma once

#include <vector>

namespace engine::debug {

enum class WindowInput { KeyDown, KeyUp, Text, PointerDown, PointerUp, PointerMove, Wheel, Other };

struct OverlayRect {
  float x = 0, y = 0, w = 0, h = 0;  // window pixels from the top-left corner
};

struct InputGate {
  bool open = false;
  bool wantsKeyboard = false;  // a text box of the overlay is being typed in
  bool wantsMouse = false;     // the overlay holds the pointer (a drag, a hover it reported)
  // The overlay's windows as last drawn: what a press lands on even before the overlay noticed
  // the pointer arriving.
  std::vector<OverlayRect> rects;

  bool Over(float x, float y) const;
  // `x`, `y`: where a pointer event happens, window pixels from the top-left.
  bool GameSees(WindowInput input, float x = 0, float y = 0, bool toggleKey = false) const;
};

}  // namespace engine::debug

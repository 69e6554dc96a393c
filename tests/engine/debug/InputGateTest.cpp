// What the game still gets while the debug overlay is open.
#include <gtest/gtest.h>

#include "engine/debug/InputGate.h"

using engine::debug::InputGate;
using engine::debug::WindowInput;

namespace {

// Checks GameSees one event at a time. Outside a panel, a press is still withheld while wantsMouse
// is set, and keys depend on wantsKeyboard alone. Releases reach the game in each case here, even
// over a panel or while typing, so a game that saw a key or button go down also sees it come up.
TEST(InputGate, DecidesPerEventWhatTheGameSees) {
  InputGate closed;
  closed.open = false;
  closed.wantsKeyboard = closed.wantsMouse = true;  // left over from when it was open
  closed.rects = {{0, 0, 500, 700}};

  InputGate idle;  // open, nothing typed, pointer elsewhere
  idle.open = true;
  // A rectangle is x, y, width, height. The first spans x from 8 up to 8 + 460 = 468, and the
  // press at x = 468 goes to the game, so the right edge is exclusive. The second starts at y =
  // 490, so (900, 600) lies on it while (900, 200) is above it.
  idle.rects = {{8, 8, 460, 700}, {480, 490, 790, 220}};

  InputGate typing = idle;
  typing.wantsKeyboard = true;

  InputGate dragging = idle;
  dragging.wantsMouse = true;

  // The gate is held by reference, so the gates above must outlive the table. The toggle flag
  // marks the key that opens and closes the overlay, which has to get through even while typing.
  struct Case {
    const char* what;
    const InputGate& gate;
    WindowInput input;
    float x, y;
    bool toggle;
    bool gameSees;
  };
  const Case cases[] = {
      {"closed: everything", closed, WindowInput::KeyDown, 0, 0, false, true},
      {"closed: a press where the panel was", closed, WindowInput::PointerDown, 100, 100, false, true},
      {"open, not typing: keys", idle, WindowInput::KeyDown, 0, 0, false, true},
      {"typing: a key", typing, WindowInput::KeyDown, 0, 0, false, false},
      {"typing: text", typing, WindowInput::Text, 0, 0, false, false},
      {"typing: a key let go", typing, WindowInput::KeyUp, 0, 0, false, true},
      {"typing: the toggle key", typing, WindowInput::KeyDown, 0, 0, true, true},
      {"a press on the panel", idle, WindowInput::PointerDown, 100, 300, false, false},
      {"a press on the console", idle, WindowInput::PointerDown, 900, 600, false, false},
      {"a press on the game between them", idle, WindowInput::PointerDown, 900, 200, false, true},
      {"a press just past the panel's edge", idle, WindowInput::PointerDown, 468, 300, false, true},
      {"the wheel over the panel", idle, WindowInput::Wheel, 100, 300, false, false},
      {"moving over the panel", idle, WindowInput::PointerMove, 100, 300, false, false},
      {"moving over the game", idle, WindowInput::PointerMove, 900, 200, false, true},
      {"letting go over the panel", idle, WindowInput::PointerUp, 100, 300, false, true},
      {"dragging a slider out over the game", dragging, WindowInput::PointerDown, 900, 200, false, false},
      {"dragging: a release", dragging, WindowInput::PointerUp, 900, 200, false, true},
      {"window events", typing, WindowInput::Other, 100, 300, false, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.gate.GameSees(c.input, c.x, c.y, c.toggle), c.gameSees) << c.what;
}

}  // namespace

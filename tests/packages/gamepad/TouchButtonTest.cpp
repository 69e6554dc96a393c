/*
 * Drives the touch buttons with injected fingers and checks what the gamepad reports as down, held
 * and up, along with the "run" axis. A test changes the touches, runs a frame so the controls take
 * them in, then reads the result. Where a release is read with no frame in between, it has to
 * happen inside the call that caused it. Down and up last for one frame, so the number of frames
 * run before a check matters.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GamepadRig.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::Input;
using engine::Vector2;
using packages::gamepad::VirtualGamepad;

namespace {

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] { rig = gamepadtest::BuildRig(); });
    h.Frames(1);
  }
  // What the gamepad says about a button: down this frame, held, up this frame.
  struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
    // GoogleTest finds this by argument lookup and prints the three flags when a comparison fails.
    friend void PrintTo(const Seen& s, std::ostream* os) {
      *os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
    }
  };
  static Seen See(const char* button) {
    VirtualGamepad& pad = VirtualGamepad::Get();
    return {pad.GetButtonDown(button), pad.GetButton(button), pad.GetButtonUp(button)};
  }
  static float Run() { return VirtualGamepad::Get().GetAxis("run"); }

  // Members are destroyed in reverse order, so the rig's refs go before the harness.
  engine::test::Harness h;
  gamepadtest::Rig rig;
};

TEST_F(Buttons, AHeldButtonGoesDownOnceStaysHeldAndComesUpOnce) {
  int presses = 0, releases = 0;
  rig.run->onPress.AddListener([&] { ++presses; });
  rig.run->onRelease.AddListener([&] { ++releases; });

  Input::BeginTouch(4, gamepadtest::PointerOn(*rig.run));
  h.Frames(1);
  EXPECT_EQ(See("Run"), (Seen{true, true, false}));
  EXPECT_TRUE(rig.run->isPressed());
  EXPECT_EQ(Run(), 1);
  for (int i = 0; i < 3; ++i) {
    // Moves of 0, 5 and 10 px stay inside the button's 60 px half-width, so the hold goes on.
    Input::MoveTouch(4, gamepadtest::PointerOn(*rig.run, {5.0f * i, 0}));
    h.Frames(1);
    EXPECT_EQ(See("Run"), (Seen{false, true, false}));
  }
  Input::EndTouch(4);
  h.Frames(1);
  EXPECT_EQ(See("Run"), (Seen{false, false, true}));
  EXPECT_EQ(Run(), 0);
  h.Frames(1);
  EXPECT_EQ(See("Run"), (Seen{false, false, false}));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(See("Fire"), (Seen{false, false, false}));  // the other button never moved
}

TEST_F(Buttons, SlidingOffLetsGo) {
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.fire));
  h.Frames(1);
  EXPECT_TRUE(See("Fire").held);
  // Fire's centre is at (1100, 160) from the bottom-left, so the finger ends at (1100, 360):
  // beyond Fire's 60 px half-height and over the run button, which spans y 260 to 380.
  Input::MoveTouch(0, gamepadtest::PointerOn(*rig.fire, {0, 200}));
  h.Frames(1);
  EXPECT_EQ(See("Fire"), (Seen{false, false, true}));
}

TEST_F(Buttons, WithTheBindingOffPressesDoNothing) {
  int presses = 0;
  rig.run->onPress.AddListener([&] { ++presses; });
  rig.run->SetBindingEnabled(false);
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.run));
  h.Frames(2);
  EXPECT_EQ(See("Run"), (Seen{false, false, false}));
  EXPECT_FALSE(rig.run->held());
  EXPECT_EQ(Run(), 0);
  // Back on with the same finger still there: that finger was never a press.
  rig.run->SetBindingEnabled(true);
  h.Frames(1);
  EXPECT_FALSE(See("Run").held);
  Input::EndTouch(0);
  // The lift gets a frame of its own, so the touch that follows is a new press.
  h.Frames(1);
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.run));
  h.Frames(1);
  EXPECT_EQ(See("Run"), (Seen{true, true, false}));
  // The touch made while the binding was off raised no onPress, then or later.
  EXPECT_EQ(presses, 1);
}

TEST_F(Buttons, SwitchingTheBindingOffLetsGoOfAHeldButton) {
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.run));
  // The second frame lets the down flag lapse, so the check after the switch sees up alone.
  h.Frames(2);
  ASSERT_EQ(Run(), 1);
  rig.run->SetBindingEnabled(false);  // as an attack starts, between two frames
  EXPECT_EQ(See("Run"), (Seen{false, false, true}));
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(rig.run->held());
  h.Frames(1);
  EXPECT_EQ(See("Run"), (Seen{false, false, false}));
  rig.run->SetBindingEnabled(true);
  Input::EndTouch(0);
  h.Frames(1);
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.run));
  h.Frames(1);
  ASSERT_TRUE(See("Run").held);
  // Set as a field, as a console would, it takes effect in the button's next frame.
  ASSERT_TRUE(rig.run->GetClass().FindField("bindingEnabled")->set(*rig.run, "false"));
  h.Frames(1);
  EXPECT_FALSE(See("Run").held);
  EXPECT_EQ(Run(), 0);
}

TEST_F(Buttons, TwoFingersOnOneButtonAreOneHold) {
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.fire, {-20, 0}));
  h.Frames(1);
  // Both fingers are 20 px from the centre, well inside the button. The second adds no new down,
  // and the hold ends with the last finger to lift.
  Input::BeginTouch(1, gamepadtest::PointerOn(*rig.fire, {20, 0}));
  h.Frames(1);
  EXPECT_EQ(See("Fire"), (Seen{false, true, false}));
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(See("Fire"), (Seen{false, true, false}));
  Input::EndTouch(1);
  h.Frames(1);
  EXPECT_EQ(See("Fire"), (Seen{false, false, true}));
}

TEST_F(Buttons, JoystickAndButtonsHeldByDifferentFingersAtOnce) {
  VirtualGamepad& pad = VirtualGamepad::Get();
  const Vector2 stick = gamepadtest::PointerOn(*rig.joystick);
  Input::BeginTouch(0, stick);
  Input::BeginTouch(1, gamepadtest::PointerOn(*rig.run));
  h.Frames(1);
  Input::MoveTouch(0, stick + Vector2(0, 90));
  Input::BeginTouch(2, gamepadtest::PointerOn(*rig.fire));
  h.Frames(1);
  // 90 px up over the 100 px radius gives 0.9.
  EXPECT_NEAR(pad.GetAxis("Vertical"), 0.9f, 1e-4f);
  EXPECT_EQ(pad.GetAxis("run"), 1);
  EXPECT_EQ(See("Fire"), (Seen{true, true, false}));

  // Lifting one finger leaves the others where they were.
  Input::EndTouch(1);
  // The offset counts from the stick's centre, not from the finger's last place, so 50 px left
  // gives -0.5 and leaves nothing of the earlier 90 px upward.
  Input::MoveTouch(0, stick + Vector2(-50, 0));
  h.Frames(1);
  EXPECT_EQ(pad.GetAxis("run"), 0);
  EXPECT_NEAR(pad.GetAxis("Horizontal"), -0.5f, 1e-4f);
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);
  EXPECT_TRUE(See("Fire").held);
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(pad.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(See("Fire").held);
  EXPECT_TRUE(rig.fire->isPressed());
}

TEST_F(Buttons, HidingThePanelLetsGoOfHeldButtons) {
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.run));
  Input::BeginTouch(1, gamepadtest::PointerOn(*rig.fire));
  h.Frames(1);
  rig.panel->SetActive(false);
  // Just one frame has run since the press, so down still stands when hiding adds up.
  EXPECT_EQ(See("Fire"), (Seen{true, false, true}));  // pressed and let go in the same frame
  EXPECT_EQ(Run(), 0);
  h.Frames(1);
  EXPECT_EQ(See("Fire"), (Seen{false, false, false}));
}

}  // namespace

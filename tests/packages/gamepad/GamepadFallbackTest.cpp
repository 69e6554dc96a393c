#include <gtest/gtest.h>

#include "GamepadRig.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::Input;
using engine::Vector2;
using packages::gamepad::VirtualGamepad;

namespace {

class Fallback : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] {
      rig = gamepadtest::BuildRig();
      rig.fire->keys = {"left ctrl"};
    });
    h.Frames(1);
  }
  engine::test::Harness h;
  gamepadtest::Rig rig;
  VirtualGamepad& pad = VirtualGamepad::Get();
};

TEST_F(Fallback, KeysSteerWhileNoFingerWritesTheAxes) {
  Input::InjectKey("d", true);
  Input::InjectKey("w", true);
  h.Frames(10);  // the keyboard axes ramp up at 3 per second
  EXPECT_GT(pad.GetAxis("Horizontal"), 0.4f);
  EXPECT_EQ(pad.GetAxis("Horizontal"), Input::GetAxis("Horizontal"));
  EXPECT_EQ(pad.GetAxis("Vertical"), Input::GetAxis("Vertical"));
  EXPECT_EQ(pad.GetTouchAxis("Horizontal"), 0);

  // A finger on the joystick wins while it holds it off centre.
  const Vector2 stick = gamepadtest::PointerOn(*rig.joystick);
  Input::BeginTouch(0, stick);
  h.Frames(1);
  Input::MoveTouch(0, stick + Vector2(-60, 0));
  h.Frames(1);
  EXPECT_NEAR(pad.GetAxis("Horizontal"), -0.6f, 1e-4f);
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_GT(pad.GetAxis("Horizontal"), 0.4f);

  // A pad's sticks reach the engine's input as set axes and come through the same way; axes the
  // engine's input does not have never fall back.
  Input::SetAxis("Mouse X", 0.7f);
  Input::SetAxis("run", 1);
  EXPECT_FLOAT_EQ(pad.GetAxis("Mouse X"), 0.7f);
  EXPECT_EQ(pad.GetAxis("run"), 0);
}

TEST_F(Fallback, KeysBoundToAButtonPressItTogetherWithTheTouch) {
  pad.BindKey("Jump", "space");
  pad.BindKey("Jump", "joystick button 0");
  pad.BindKey("Jump", "space");  // once is enough
  Input::InjectKey("space", true);
  h.Frames(1);
  EXPECT_TRUE(pad.GetButtonDown("Jump"));
  Input::InjectKey("joystick button 0", true);
  h.Frames(1);
  EXPECT_FALSE(pad.GetButtonDown("Jump"));  // already held
  Input::InjectKey("space", false);
  h.Frames(1);
  EXPECT_TRUE(pad.GetButton("Jump"));
  EXPECT_FALSE(pad.GetButtonUp("Jump"));
  Input::InjectKey("joystick button 0", false);
  h.Frames(1);
  EXPECT_TRUE(pad.GetButtonUp("Jump"));
  EXPECT_FALSE(pad.GetButton("Jump"));

  // The fire button's authored key and a finger on it make one hold.
  Input::InjectKey("left ctrl", true);
  h.Frames(1);
  EXPECT_TRUE(pad.GetButtonDown("Fire"));
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.fire));
  h.Frames(1);
  EXPECT_FALSE(pad.GetButtonDown("Fire"));
  Input::InjectKey("left ctrl", false);
  h.Frames(1);
  EXPECT_TRUE(pad.GetButton("Fire"));
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_TRUE(pad.GetButtonUp("Fire"));

  pad.UnbindKeys("Jump");
  Input::InjectKey("space", true);
  h.Frames(1);
  EXPECT_FALSE(pad.GetButton("Jump"));
}

TEST_F(Fallback, AControlWithItsBindingOffStopsTheKeysItStandsFor) {
  Input::InjectKey("w", true);
  Input::InjectKey("left ctrl", true);
  Input::SetAxis("Mouse X", 0.3f);
  h.Frames(10);
  ASSERT_GT(pad.GetAxis("Vertical"), 0.4f);
  ASSERT_TRUE(pad.GetButton("Fire"));

  rig.joystick->SetBindingEnabled(false);
  rig.fire->SetBindingEnabled(false);
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);
  EXPECT_EQ(pad.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(pad.GetButtonUp("Fire"));
  EXPECT_FALSE(pad.GetButton("Fire"));
  EXPECT_FLOAT_EQ(pad.GetAxis("Mouse X"), 0.3f);  // the look axes are not the joystick's
  h.Frames(5);
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);
  EXPECT_FALSE(pad.GetButton("Fire"));

  rig.joystick->SetBindingEnabled(true);
  rig.fire->SetBindingEnabled(true);
  EXPECT_GT(pad.GetAxis("Vertical"), 0.4f);
  EXPECT_TRUE(pad.GetButtonDown("Fire"));  // the key still held counts as pressed again

  // A control that goes away while switched off stops blocking.
  rig.joystick->SetBindingEnabled(false);
  engine::Destroy(&rig.joystick->gameObject());
  h.Frames(1);
  EXPECT_GT(pad.GetAxis("Vertical"), 0.4f);
}

// Play behind a dialog or an advert: the whole pad reads nothing, look axes and fingers too, and
// what is still held reads again the moment the hold ends.
TEST_F(Fallback, AHeldPadReadsNothingUntilItIsLetGo) {
  Input::InjectKey("w", true);
  Input::InjectKey("left ctrl", true);
  Input::SetAxis("Mouse X", 0.3f);
  h.Frames(10);
  ASSERT_GT(pad.GetAxis("Vertical"), 0.4f);
  ASSERT_TRUE(pad.GetButton("Fire"));

  pad.SetHeld(true);
  for (const char* axis : {"Vertical", "Horizontal", "Mouse X"}) EXPECT_EQ(pad.GetAxis(axis), 0) << axis;
  EXPECT_TRUE(pad.GetButtonUp("Fire"));
  Input::BeginTouch(0, gamepadtest::PointerOn(*rig.fire));
  h.Frames(5);
  EXPECT_FALSE(pad.GetButton("Fire"));
  EXPECT_FALSE(pad.GetButtonDown("Fire"));
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);

  pad.SetHeld(false);
  EXPECT_GT(pad.GetAxis("Vertical"), 0.4f);
  EXPECT_TRUE(pad.GetButtonDown("Fire"));
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_FLOAT_EQ(pad.GetAxis("Mouse X"), 0.3f);
}

TEST_F(Fallback, TheLookPadSwipesForTheFrameItMovesAndHidesTheMouse) {
  const Vector2 on = gamepadtest::PointerOn(*rig.look);
  Input::BeginTouch(0, on);
  h.Frames(1);
  Input::MoveTouch(0, on + Vector2(30, -10));
  h.Frames(1);
  EXPECT_FLOAT_EQ(pad.GetAxis("Mouse X"), 3);
  EXPECT_FLOAT_EQ(pad.GetAxis("Mouse Y"), -1);
  h.Frames(1);  // held still
  EXPECT_EQ(pad.GetAxis("Mouse X"), 0);

  // The window drags the mouse along with a finger: that is not looking.
  Input::SetMousePosition({400, 400});
  h.Frames(1);
  Input::SetMousePosition({500, 400});
  h.Frames(1);
  ASSERT_GT(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(pad.GetAxis("Mouse X"), 0);

  Input::EndTouch(0);
  h.Frames(1);
  Input::SetMousePosition({520, 400});
  h.Frames(1);
  EXPECT_FLOAT_EQ(pad.GetAxis("Mouse X"), Input::GetAxis("Mouse X"));
  EXPECT_GT(pad.GetAxis("Mouse X"), 0);
}

}  // namespace

/*
 * Checks when axis values held by the shared VirtualGamepad go back to zero: before a write, once
 * the panel is hidden, and across a scene change. The tests write axes straight to the gamepad,
 * with no finger or control involved, so a zero cannot come from a joystick or button letting go.
 * The harness is built before the gamepad is touched.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "packages/gamepad/GamepadPanel.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::GameObject;
using packages::gamepad::GamepadPanel;
using packages::gamepad::VirtualGamepad;

namespace {

TEST(Gamepad, AxesReadZeroUntilWritten) {
  engine::test::Harness h;
  VirtualGamepad& pad = VirtualGamepad::Get();
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);
  pad.SetAxis("Vertical", 0.5f);
  pad.SetAxis("Mouse X", -1);
  EXPECT_EQ(pad.GetAxis("Vertical"), 0.5f);
  EXPECT_EQ(pad.GetAxis("Mouse X"), -1);
  EXPECT_EQ(pad.GetAxis("Horizontal"), 0);
}

TEST(Gamepad, HidingThePanelLetsGoOfEveryAxis) {
  engine::test::Harness h;
  engine::Ref<GamepadPanel> panel;
  h.Fixture([&] { panel = &GameObject::Create("CF2Panel").AddComponent<GamepadPanel>(); });
  h.Frames(1);
  EXPECT_TRUE(panel->shown());
  VirtualGamepad::Get().SetAxis("Vertical", 1);
  VirtualGamepad::Get().SetAxis("run", 1);
  // No frame runs before the reads below, so hiding must clear the axes itself.
  panel->gameObject().SetActive(false);
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(VirtualGamepad::Get().GetAxis("Vertical"), 0);
  EXPECT_EQ(VirtualGamepad::Get().GetAxis("run"), 0);
  // Showing it again starts from rest; the joystick writes afresh.
  panel->gameObject().SetActive(true);
  EXPECT_EQ(VirtualGamepad::Get().GetAxis("Vertical"), 0);
}

TEST(Gamepad, ASceneChangeReleasesTheAxes) {
  engine::test::Harness h;
  h.Fixture([] { GameObject::Create("A"); });
  VirtualGamepad::Get().SetAxis("Horizontal", 1);
  // Neither scene has a panel, so the load alone has to clear the axis.
  h.Fixture([] { GameObject::Create("B"); });
  EXPECT_EQ(VirtualGamepad::Get().GetAxis("Horizontal"), 0);
}

}  // namespace

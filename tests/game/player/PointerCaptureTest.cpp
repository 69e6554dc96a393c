// Mouse look in play: pointer movement turns the view only while the pointer is captured; a click
// into the view captures it, the pause and the results let it go, and the stored sensitivity
// scales the mouse's share of the look axes.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "game/player/PointerCapture.h"
#include "tests/game/GameplayFixture.h"

namespace {

using engine::Input;

class Capture : public gametest::GameplayTest {
 protected:
  void Start(int32_t sensitivity = 0) {
    if (sensitivity) h.SetKey(kLookSensitivityKey, sensitivity);
    setup.extra = [this] { capture = &engine::GameObject::Create("Look").AddComponent<PointerCapture>(); };
    Load(2);
    h.Frames(1);
  }
  // The pointer moves 50 pixels right this frame; what "Mouse X" reads.
  float Sweep() {
    if (Input::pointerCaptured()) {
      Input::AddPointerMotion({50, 0});
    } else {
      const engine::Vector3 at = Input::mousePosition();
      Input::SetMousePosition({at.x + 50, at.y});
    }
    h.Frames(1);
    return Input::GetAxisRaw("Mouse X");
  }
  void Click() {
    Input::InjectMouseButton(0, true);
    h.Frames(1);
    Input::InjectMouseButton(0, false);
    h.Frames(1);
  }
  void TearDown() override {
    Input::SetPointerCaptured(false);
    Input::State().SetLookNeedsCapture(false);
    GameplayTest::TearDown();
  }
  engine::Ref<PointerCapture> capture;
};

TEST_F(Capture, TheMouseLooksOnlyOnceAClickHasCapturedItAndThePauseLetsItGo) {
  Start();
  Input::SetMousePosition({640, 360});
  h.Frames(1);
  EXPECT_EQ(Sweep(), 0) << "moving to a button does not swing the view";
  Click();
  ASSERT_TRUE(Input::pointerCaptured());
  EXPECT_FLOAT_EQ(Sweep(), 50 * engine::InputSystem::kMouseAxisScale);
  // The pause dialog stops time: the pointer is free again and moves nothing.
  engine::Time::SetTimeScale(0);
  h.Frames(1);
  EXPECT_FALSE(Input::pointerCaptured());
  EXPECT_EQ(Sweep(), 0);
  Click();
  EXPECT_FALSE(Input::pointerCaptured()) << "no capture while paused";
  engine::Time::SetTimeScale(1);
  Click();
  EXPECT_TRUE(Input::pointerCaptured());
  // A result ends play: free again.
  rig.dialogs->Dia_Failed();
  h.Frames(1);
  EXPECT_FALSE(Input::pointerCaptured());
}

// A change of form hides the controls while the fold plays: the pointer goes free for it and is
// taken again when the new form is in play, unless the player paused in between.
TEST_F(Capture, AChangeOfFormKeepsTheCaptureUnlessThePauseCameBetween) {
  Start();
  Click();
  ASSERT_TRUE(Input::pointerCaptured());
  rig.controller->Transformation("Car");
  h.Frames(1);
  ASSERT_TRUE(rig.transformAnim->activeSelf());
  EXPECT_FALSE(Input::pointerCaptured()) << "the fold's camera is not the player's to turn";
  Seconds(3.3);
  ASSERT_TRUE(rig.forms[1]->activeSelf());
  h.Frames(1);
  EXPECT_TRUE(Input::pointerCaptured()) << "in the car the mouse looks on without another click";
  EXPECT_FLOAT_EQ(Sweep(), 50 * engine::InputSystem::kMouseAxisScale);

  rig.controller->Transformation("Robot");
  h.Frames(1);
  engine::Time::SetTimeScale(0);  // the pause during the fold
  h.Frames(1);
  engine::Time::SetTimeScale(1);  // RESUME
  Seconds(3.3);
  ASSERT_TRUE(rig.forms[0]->activeSelf());
  h.Frames(1);
  EXPECT_FALSE(Input::pointerCaptured()) << "after the pause a click takes the pointer, as ever";
  Click();
  EXPECT_TRUE(Input::pointerCaptured());
}

TEST_F(Capture, LeavingPlayFreesThePointerForTheMenus) {
  Start();
  Click();
  ASSERT_TRUE(Input::pointerCaptured());
  h.LoadScene(1);
  h.Frames(1);
  EXPECT_FALSE(Input::pointerCaptured());
  Input::SetMousePosition({100, 100});
  h.Frames(1);
  Input::SetMousePosition({150, 100});
  h.Frames(1);
  EXPECT_GT(Input::GetAxisRaw("Mouse X"), 0) << "outside play the engine's plain mouse axes are back";
}

struct SensitivityCase {
  int32_t stored;
  float scale;  // of the mouse's share
};
class Sensitivity : public Capture, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(Sensitivity, TheStoredPercentageScalesTheMouseHeldInItsRange) {
  Start(GetParam().stored);
  Click();
  ASSERT_TRUE(Input::pointerCaptured());
  EXPECT_FLOAT_EQ(Sweep(), 50 * engine::InputSystem::kMouseAxisScale * GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Table, Sensitivity,
                         ::testing::Values(SensitivityCase{0, 1}, SensitivityCase{150, 1.5f},
                                           SensitivityCase{5, 0.1f}, SensitivityCase{100000, 4}));

}  // namespace

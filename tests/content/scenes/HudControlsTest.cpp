// The gameplay HUD's gamepad as a thumb meets it: the MOVE joystick steers, RUN and the attack
// buttons hold the gamepad's names (and their keys do on the desktop), and the look pad behind
// the right half takes only the fingers that miss every button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "packages/gamepad/TouchJoystick.h"
#include "packages/gamepad/TouchPad.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace scenetest {
namespace {

using engine::Input;
using engine::Vector2;
using packages::gamepad::TouchJoystick;
using packages::gamepad::VirtualGamepad;

class HudControls : public SceneTest {
 protected:
  void SetUp() override { LoadGameplay(2); }  // the robot, its attacks and the gamepad on screen
  static VirtualGamepad& Pad() { return VirtualGamepad::Get(); }
  static Vector2 Axes() { return {Pad().GetAxis("Horizontal"), Pad().GetAxis("Vertical")}; }
};

TEST_F(HudControls, DraggingTheJoystickSteersAndMovesTheKnob) {
  // Held past the harness's teardown would report to a vector already gone: share it instead.
  auto moves = std::make_shared<std::vector<std::string>>();
  TouchJoystick::onMove().AddListener([moves](const std::string& name, Vector2) { moves->push_back(name); });
  auto& knob = Get<engine::RectTransform>("Canvas/CF2Panel/playerjoystick/JoystickKnob");
  const Vector2 rest = knob.anchoredPosition;
  const Vector2 centre = Centre("Canvas/CF2Panel/playerjoystick");

  Input::BeginTouch(0, centre);
  h.Frames(1);
  EXPECT_EQ(Axes(), Vector2(0, 0));
  // The ring is 210 across: a 105 radius, pixels for canvas units on the 1280 x 720 screen.
  Input::MoveTouch(0, centre + Vector2(63, -42));
  h.Frames(2);
  EXPECT_NEAR(Axes().x, 0.6f, 1e-3f);
  EXPECT_NEAR(Axes().y, -0.4f, 1e-3f);
  EXPECT_NEAR(knob.anchoredPosition.x - rest.x, 63, 1e-2f);
  EXPECT_NEAR(knob.anchoredPosition.y - rest.y, -42, 1e-2f);
  ASSERT_FALSE(moves->empty());
  EXPECT_EQ(moves->back(), "playerjoystick");

  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(Axes(), Vector2(0, 0));
  EXPECT_EQ(knob.anchoredPosition, rest);
}

TEST_F(HudControls, HoldingRunReadsOneOnTheRunAxis) {
  Input::BeginTouch(3, Centre("Canvas/CF2Panel/RobotOnly/RunButton"));
  h.Frames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Pad().GetAxis("run"), 1);
    EXPECT_TRUE(Pad().GetButton("Run"));
    h.Frames(1);
  }
  Input::EndTouch(3);
  h.Frames(1);
  EXPECT_EQ(Pad().GetAxis("run"), 0);
  EXPECT_FALSE(Pad().GetButton("Run"));
}

TEST_F(HudControls, ATapOnPunchReportsAttackOneDownOnce) {
  int downs = 0;
  Input::BeginTouch(1, Centre("AttackPunch"));
  for (int frame = 0; frame < 4; ++frame) {
    h.Frames(1);
    downs += Pad().GetButtonDown("Attack1");
    EXPECT_TRUE(Pad().GetButton("Attack1"));
  }
  Input::EndTouch(1);
  h.Frames(1);
  EXPECT_TRUE(Pad().GetButtonUp("Attack1"));
  EXPECT_FALSE(Pad().GetButton("Attack1"));
  EXPECT_EQ(downs, 1);
  for (const char* other : {"Attack2", "Attack3", "Run"}) EXPECT_FALSE(Pad().GetButton(other)) << other;
}

TEST_F(HudControls, EachGamepadButtonHasItsFingerAndItsKey) {
  struct Case {
    const char* object;
    const char* button;
    const char* key;
  };
  const Case cases[] = {{"AttackPunch", "Attack1", "j"},
                        {"AttackKick", "Attack2", "k"},
                        {"AttackSpecial", "Attack3", "l"},
                        {"Canvas/CF2Panel/RobotOnly/RunButton", "Run", "left shift"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Input::BeginTouch(0, Centre(c.object));
    h.Frames(1);
    EXPECT_TRUE(Pad().GetButtonDown(c.button));
    Input::EndTouch(0);
    h.Frames(1);
    EXPECT_FALSE(Pad().GetButton(c.button));

    Input::InjectKey(c.key, true);
    h.Frames(1);
    EXPECT_TRUE(Pad().GetButtonDown(c.button));
    Input::InjectKey(c.key, false);
    h.Frames(1);
    EXPECT_FALSE(Pad().GetButton(c.button));
    // An attack button starts its attack, which takes the RUN button away until the robot is
    // back in its pose (2.8 s at most).
    h.Seconds(3);
  }
}

TEST_F(HudControls, TheLookPadSitsBehindEveryButtonOfTheRightHalf) {
  auto& ui = engine::UiSystem::Current();
  auto* look = &Get<packages::gamepad::TouchPad>("Canvas/CF2Panel/LookPad");
  for (const char* b :
       {"AttackPunch", "AttackKick", "AttackSpecial", "RobotToCar", "RobotToBike", "PauseButton"}) {
    const engine::UiHit hit = ui.HitTest(Centre(b));
    EXPECT_NE(hit.control, nullptr) << b;
    EXPECT_NE(hit.control, look) << b;
  }
  // An empty spot of the right half looks around; the left half's empty spots do not.
  const Vector2 open{900, 360};
  ASSERT_EQ(ui.HitTest(open).control, look);
  EXPECT_NE(ui.HitTest({380, 360}).control, look);
  Input::BeginTouch(2, open);
  h.Frames(1);
  Input::MoveTouch(2, open + Vector2(20, 0));
  h.Frames(1);
  EXPECT_GT(Pad().GetAxis("Mouse X"), 0);
  Input::EndTouch(2);
  h.Frames(1);
}

// Phones (and a mouse standing in for a finger) hand every new touch the same id: the look pad
// has to let go of it at the release, so the next press with that id reaches the button under it.
TEST_F(HudControls, AFingerIdReusedAfterALookSwipeStillPunchesAndWalks) {
  const Vector2 look{800, 350};
  ASSERT_EQ(engine::UiSystem::Current().HitTest(look).control,
            &Get<packages::gamepad::TouchPad>("Canvas/CF2Panel/LookPad"));
  Input::BeginTouch(0, look);
  h.Frames(1);
  for (int step = 1; step <= 5; ++step) {
    Input::MoveTouch(0, look + Vector2(20.0f * step, 0));
    h.Frames(1);
  }
  Input::EndTouch(0);
  h.Frames(2);

  Input::BeginTouch(0, Centre("AttackPunch"));
  h.Frames(1);
  EXPECT_TRUE(Pad().GetButtonDown("Attack1"));
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_FALSE(Pad().GetButton("Attack1"));
  h.Seconds(3);  // the punch plays out and gives the controls back

  const engine::Vector3 start = Object("Robot").transform().position();
  const Vector2 stick = Centre("Canvas/CF2Panel/playerjoystick");
  Input::BeginTouch(0, stick);
  h.Frames(1);
  Input::MoveTouch(0, stick + Vector2(0, 80));
  h.Frames(2);
  EXPECT_GT(Pad().GetAxis("Vertical"), 0.5f);
  EXPECT_EQ(Pad().GetAxis("Mouse X"), 0);
  h.Seconds(1);
  EXPECT_GT(glm::distance(Object("Robot").transform().position(), start), 0.5f);
  Input::EndTouch(0);
  h.Frames(1);
}

TEST_F(HudControls, AFingerOnPauseStillOpensThePausePanel) {
  ASSERT_TRUE(Active("PauseButton"));
  EXPECT_FALSE(Active("PausedPanel"));
  Input::BeginTouch(0, Centre("PauseButton"));
  h.Frames(1);
  Input::EndTouch(0);
  h.Frames(2);
  EXPECT_TRUE(Active("PausedPanel"));
  EXPECT_EQ(Get<engine::Button>("PauseButton").clickCount(), 1);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// RUN is the robot's: it shows with the robot's controls and goes with them when the robot turns
// into the car or the bike (which have their pedals), and it comes back with the robot.
TEST_F(HudControls, RunShowsOnlyWhileThePlayerIsTheRobot) {
  struct Step {
    const char* press;  // nothing: as the level starts
    const char* form;
    bool run;
  } steps[] = {
      {nullptr, "Robot", true},
      {"Canvas/RobotControls/RobotToCar", "Car", false},
      {"Canvas/CarControls/CarToRobot", "Robot", true},
      {"Canvas/RobotControls/RobotToBike", "Bike", false},
      {"Canvas/BikeControls/BikeToRobot", "Robot", true},
  };
  for (const Step& s : steps) {
    if (s.press) {
      ASSERT_TRUE(h.Press(s.press)) << s.press;
      h.Seconds(8);  // the change plays out (the bike's takes longest)
    }
    ASSERT_EQ(Level().currentPlayer->name(), s.form) << (s.press ? s.press : "start");
    EXPECT_EQ(h.Find("RunButton") != nullptr && Active("Canvas/CF2Panel/RobotOnly/RunButton"), s.run) << s.form;
    EXPECT_TRUE(Active("Canvas/CF2Panel/playerjoystick")) << s.form;  // the stick stays for every form
  }
}

}  // namespace
}  // namespace scenetest

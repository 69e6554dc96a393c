#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GamepadRig.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::Input;
using engine::Vector2;
using packages::gamepad::TouchJoystick;
using packages::gamepad::VirtualGamepad;

namespace {

// Hears the joystick events through a binding, as a scene would bind them.
class Listener : public engine::Component {
  IRON_COMPONENT(Listener, engine::Component)

 public:
  void Moved(std::string joystick) { moves.push_back(joystick); }
  void Ended(std::string joystick) { ends.push_back(joystick); }
  std::vector<std::string> moves, ends;
};

}  // namespace

IRON_CLASS(Listener) {
  c.Op("Moved", &Listener::Moved);
  c.Op("Ended", &Listener::Ended);
}

namespace {

class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] { rig = gamepadtest::BuildRig(); });
    h.Frames(1);
    TouchJoystick::onMove().AddListener([this](const std::string& name, Vector2 v) {
      moves.push_back(name);
      lastMove = v;
    });
    TouchJoystick::onMoveEnd().AddListener([this](const std::string& name) { ends.push_back(name); });
  }
  Vector2 Centre() { return gamepadtest::PointerOn(*rig.joystick); }
  // A finger down on the centre, dragged by `offset`.
  void Drag(Vector2 offset, int finger = 0) {
    Input::BeginTouch(finger, Centre());
    h.Frames(1);
    Input::MoveTouch(finger, Centre() + offset);
    h.Frames(1);
  }
  Vector2 PadAxes() {
    return {VirtualGamepad::Get().GetAxis("Horizontal"), VirtualGamepad::Get().GetAxis("Vertical")};
  }

  // Before the harness: its teardown lets go of a held joystick and so still reports to them.
  std::vector<std::string> moves, ends;
  Vector2 lastMove{0, 0};
  engine::test::Harness h;
  gamepadtest::Rig rig;
};

TEST_F(Joystick, ADragWritesTheKnobsOffsetOverTheRadius) {
  struct Case {
    Vector2 offset;  // of the finger from the centre, pixels (y up)
    Vector2 axes;
    Vector2 knob;
  };
  const Case cases[] = {
      {{50, 0}, {0.5f, 0}, {50, 0}},
      {{0, 100}, {0, 1}, {0, 100}},
      {{-30, -40}, {-0.3f, -0.4f}, {-30, -40}},
      {{0, -85}, {0, -0.85f}, {0, -85}},
      {{300, 0}, {1, 0}, {100, 0}},             // beyond the radius: clamped to it
      {{-300, 400}, {-0.6f, 0.8f}, {-60, 80}},  // clamped along the finger's direction
      {{3, 4}, {0, 0}, {3, 4}},                 // inside the 10% dead zone: the knob moves, the axes don't
      {{-7, 7}, {0, 0}, {-7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    Drag(c.offset);
    EXPECT_TRUE(rig.joystick->held());
    EXPECT_NEAR(PadAxes().x, c.axes.x, 1e-4f);
    EXPECT_NEAR(PadAxes().y, c.axes.y, 1e-4f);
    EXPECT_NEAR(rig.knob->anchoredPosition.x, c.knob.x, 1e-3f);
    EXPECT_NEAR(rig.knob->anchoredPosition.y, c.knob.y, 1e-3f);
    Input::EndTouch(0);
    h.Frames(1);
    EXPECT_EQ(PadAxes(), Vector2(0, 0));
  }
}

TEST_F(Joystick, MovesEveryHeldFrameAndEndsOnceWithItsName) {
  Drag({0, 60});
  h.Frames(2);  // the finger holds still: still moving
  EXPECT_EQ(moves, std::vector<std::string>(3, "playerjoystick"));
  EXPECT_NEAR(lastMove.y, 0.6f, 1e-4f);
  EXPECT_TRUE(ends.empty());

  Input::EndTouch(0);
  h.Frames(3);
  EXPECT_EQ(moves.size(), 3u);
  EXPECT_EQ(ends, std::vector<std::string>{"playerjoystick"});
  EXPECT_EQ(rig.knob->anchoredPosition, Vector2(0, 0));
  EXPECT_FALSE(rig.joystick->held());

  // Held in the dead zone it moves nothing, but letting go still ends the hold.
  moves.clear();
  ends.clear();
  Drag({2, 2});
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(ends, std::vector<std::string>{"playerjoystick"});
}

// Every way of losing the joystick writes 0, re-centres the knob and ends the move once.
TEST_F(Joystick, EveryWayOfLettingGoReleasesIt) {
  struct Case {
    const char* name;
    std::function<void(gamepadtest::Rig&)> letGo;
  };
  const Case cases[] = {
      {"finger lifted", [](auto&) { Input::EndTouch(0); }},
      {"touch cancelled", [](auto&) { Input::CancelTouch(0); }},
      {"input reset", [](auto&) { Input::ResetInputAxes(); }},
      {"panel hidden", [](auto& r) { r.panel->SetActive(false); }},
      {"joystick disabled", [](auto& r) { r.joystick->SetEnabled(false); }},
      {"greyed out", [](auto& r) { r.joystick->SetInteractable(false); }},
      {"binding off", [](auto& r) { r.joystick->SetBindingEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Fixture([&] { rig = gamepadtest::BuildRig(); });
    h.Frames(1);
    moves.clear();
    ends.clear();
    Drag({-80, 0});
    ASSERT_NEAR(PadAxes().x, -0.8f, 1e-4f);
    c.letGo(rig);
    h.Frames(1);
    EXPECT_EQ(PadAxes(), Vector2(0, 0));
    EXPECT_EQ(rig.joystick->value(), Vector2(0, 0));
    EXPECT_EQ(rig.knob->anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(ends, std::vector<std::string>{"playerjoystick"});
    const size_t movesBefore = moves.size();
    // Whatever the finger does now, the joystick stays at rest.
    Input::MoveTouch(0, Centre() + Vector2(60, 60));
    h.Frames(2);
    EXPECT_EQ(PadAxes(), Vector2(0, 0));
    EXPECT_EQ(moves.size(), movesBefore);
    EXPECT_EQ(ends.size(), 1u);
    Input::EndTouch(0);
    h.Frames(1);
  }
}

TEST_F(Joystick, HidingThePanelMidDragLetsGoUntilTheNextPress) {
  Drag({0, 100});
  EXPECT_EQ(PadAxes(), Vector2(0, 1));
  rig.panel->SetActive(false);
  EXPECT_EQ(PadAxes(), Vector2(0, 0));  // at once, not a frame later
  EXPECT_EQ(ends.size(), 1u);
  rig.panel->SetActive(true);
  Input::MoveTouch(0, Centre() + Vector2(0, 50));
  h.Frames(1);
  EXPECT_FALSE(rig.joystick->held());  // the old finger is not a new press
  Input::EndTouch(0);
  h.Frames(1);
  Drag({0, 50}, 1);
  EXPECT_NEAR(PadAxes().y, 0.5f, 1e-4f);
}

TEST_F(Joystick, ASecondFingerOnItDoesNotTakeOver) {
  Drag({40, 0}, 0);
  Input::BeginTouch(1, Centre() + Vector2(0, -50));
  h.Frames(1);
  Input::MoveTouch(1, Centre() + Vector2(0, -90));
  h.Frames(1);
  EXPECT_NEAR(PadAxes().x, 0.4f, 1e-4f);
  EXPECT_EQ(PadAxes().y, 0);
  Input::EndTouch(1);  // the other finger lifting changes nothing
  h.Frames(1);
  EXPECT_TRUE(rig.joystick->held());
  EXPECT_NEAR(PadAxes().x, 0.4f, 1e-4f);
  EXPECT_TRUE(ends.empty());
}

TEST_F(Joystick, BindingsHearTheEventsUntilRemovedOrGone) {
  engine::Ref<Listener> listener;
  engine::GameObject* holder = nullptr;
  h.Fixture([&] {
    rig = gamepadtest::BuildRig();
    holder = &engine::GameObject::Create("Handler");
    listener = &holder->AddComponent<Listener>();
  });
  h.Frames(1);
  auto& onMove = TouchJoystick::onMove();
  auto& onEnd = TouchJoystick::onMoveEnd();
  // Subscribing and unsubscribing as an enable/disable pair would, several times over.
  for (int i = 0; i < 3; ++i) {
    onMove.AddBinding(listener, "Moved");
    onEnd.AddBinding(listener, "Ended");
    onMove.RemoveBinding(listener, "Moved");
    onEnd.RemoveBinding(listener, "Ended");
  }
  onMove.RemoveBinding(listener, "Moved");  // not there: nothing happens
  onMove.AddBinding(listener, "Moved");
  onEnd.AddBinding(listener, "Ended");
  Drag({0, 70});
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(listener->moves, std::vector<std::string>{"playerjoystick"});
  EXPECT_EQ(listener->ends, std::vector<std::string>{"playerjoystick"});

  onMove.RemoveBinding(listener, "Moved");
  Drag({0, 70});
  EXPECT_EQ(listener->moves.size(), 1u);

  // A listener that is gone drops out quietly; code listeners go by their id.
  const size_t before = onEnd.size();
  engine::Destroy(holder);
  h.Frames(1);
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(onEnd.size(), before - 1);
  int heard = 0;
  auto id = onMove.AddListener([&](const std::string&, Vector2) { ++heard; });
  Drag({0, 70});
  onMove.RemoveListener(id);
  h.Frames(1);
  EXPECT_EQ(heard, 1);
}

}  // namespace

namespace {

// Loading a scene lets go of the controls still held: the gamepad reads rest in the new scene.
// (Held in the dead zone, the joystick has raised nothing yet: letting go must not need the
// event lists then, as the engine is in the middle of unloading.)
TEST(JoystickSceneChange, ControlsHeldAcrossALoadLetGo) {
  engine::test::Harness h;
  gamepadtest::Rig rig;
  h.Fixture([&] { rig = gamepadtest::BuildRig(); });
  h.Frames(1);
  const Vector2 stick = gamepadtest::PointerOn(*rig.joystick);
  Input::BeginTouch(0, stick);
  Input::BeginTouch(1, gamepadtest::PointerOn(*rig.run));
  h.Frames(1);
  Input::MoveTouch(0, stick + Vector2(4, 0));
  h.Frames(1);
  ASSERT_TRUE(rig.joystick->held());
  ASSERT_EQ(VirtualGamepad::Get().GetAxis("run"), 1);

  h.Fixture([] { engine::GameObject::Create("Elsewhere"); });
  h.Frames(1);
  EXPECT_EQ(VirtualGamepad::Get().GetAxis("run"), 0);
  EXPECT_FALSE(VirtualGamepad::Get().GetButton("Run"));
  EXPECT_EQ(VirtualGamepad::Get().GetAxis("Horizontal"), 0);
}

}  // namespace

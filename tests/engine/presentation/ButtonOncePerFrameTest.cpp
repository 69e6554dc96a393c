// A button clicks at most once per frame, however many pointers let go of it in that frame and
// whichever way the presses come (fingers, the mouse, a script's press).
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/console/PointerPress.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class OncePerFrame : public ::testing::Test {
 public:
  void SetUp() override {
    h.Fixture([&] {
      GameObject& canvas = uitest::MakeCanvas("Canvas");
      GameObject& g = uitest::MakeRect("Next", canvas, uitest::At({400, 300}, {300, 100}));
      g.AddComponent<Image>();
      button = g.AddComponent<Button>();
      button->onClick.AddListener([this] { ++clicks; });
    });
    h.Frames(1);
  }
  Vector2 On(float dx = 0) { return uitest::PointerOn(button->gameObject(), {dx, 0}); }

  test::Harness h;
  Ref<Button> button;
  int clicks = 0;
};

struct Way {
  const char* name;
  std::function<void(OncePerFrame&)> down;  // pointers go down (a frame is stepped after)
  std::function<void(OncePerFrame&)> up;    // and all come up, or press, in one frame
};

const Way kWays[] = {
    {"TwoFingers", [](OncePerFrame& t) { Input::BeginTouch(0, t.On(-50)), Input::BeginTouch(1, t.On(50)); },
     [](OncePerFrame&) { Input::EndTouch(0), Input::EndTouch(1); }},
    {"FiveFingers",
     [](OncePerFrame& t) {
       for (int f = 0; f < 5; ++f) Input::BeginTouch(f, t.On(-100.f + 40.f * f));
     },
     [](OncePerFrame&) {
       for (int f = 0; f < 5; ++f) Input::EndTouch(f);
     }},
    {"FingerAndMouse",
     [](OncePerFrame& t) {
       Input::BeginTouch(0, t.On(-50));
       Input::SetMousePosition(t.On(50));
       Input::InjectMouseButton(0, true);
     },
     [](OncePerFrame&) { Input::EndTouch(0), Input::InjectMouseButton(0, false); }},
    // A script's press in the frame a finger clicked adds nothing: the frame already clicked.
    {"FingerThenScriptPress", [](OncePerFrame& t) { Input::BeginTouch(0, t.On()); },
     [](OncePerFrame& t) {
       Input::EndTouch(0);
       t.h.Frames(1);
       EXPECT_EQ(PressButton(t.button->gameObject()), PressOutcome::Ignored);
     }},
    {"TwoScriptPresses", [](OncePerFrame&) {},
     [](OncePerFrame& t) {
       EXPECT_EQ(PressButton(t.button->gameObject()), PressOutcome::Clicked);
       EXPECT_EQ(PressButton(t.button->gameObject()), PressOutcome::Ignored);
       EXPECT_FALSE(t.button->Click());
     }},
};

void PrintTo(const Way& w, std::ostream* out) { *out << w.name; }

class Ways : public OncePerFrame, public ::testing::WithParamInterface<Way> {};

TEST_P(Ways, ClickOnceInTheFrameAndAgainInTheNext) {
  GetParam().down(*this);
  h.Frames(1);
  EXPECT_EQ(clicks, 0);
  GetParam().up(*this);
  h.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->clickCount(), 1);
  // The next frame is a new press.
  Input::BeginTouch(7, On());
  h.Frames(1);
  Input::EndTouch(7);
  h.Frames(1);
  EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, Ways, ::testing::ValuesIn(kWays),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

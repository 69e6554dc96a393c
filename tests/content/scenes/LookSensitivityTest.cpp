// The look sensitivity as a player sets it: on the pause card, in steps, kept in the progress
// and used by the mouse look at once.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "content/ui/HudTouchCheck.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PointerCapture.h"

namespace scenetest {
namespace {

// Each test goes through Open, then compares up to three views of one setting: the text on the
// pause card, the stored key and the factor the input state holds, where 125% is 1.25.
class LookSpeed : public SceneTest {
 protected:
  // Zero means no stored value: the key is left alone and the card shows its default. Any other
  // value is written before the level loads, and the card is reached by pausing.
  void Open(int32_t stored) {
    if (stored) h.SetKey(kLookSensitivityKey, stored);
    LoadGameplay(2);
    h.Frames(2);
    ASSERT_TRUE(h.Press("PauseButton"));
    h.Frames(1);
  }
  std::string Shown() { return TextOf("Canvas/PausedPanel/Card/LookSpeed/Value"); }
  float Used() { return engine::Input::State().mouseSensitivity(); }
};

TEST_F(LookSpeed, ThePauseCardStepsItAndTheMouseUsesItAtOnce) {
  Open(0);
  EXPECT_EQ(Shown(), "100%");
  ASSERT_TRUE(h.Press("LookRaise"));
  EXPECT_EQ(Shown(), "125%");
  EXPECT_EQ(h.Key(kLookSensitivityKey), 125);
  EXPECT_FLOAT_EQ(Used(), 1.25f);
  // Three presses must bring 125% down to exactly 50%, with a frame run before each one.
  for (int i = 0; i < 3; ++i) {
    h.Frames(1);
    ASSERT_TRUE(h.Press("LookLower"));
  }
  EXPECT_EQ(Shown(), "50%");
  EXPECT_EQ(h.Key(kLookSensitivityKey), 50);
  EXPECT_FLOAT_EQ(Used(), 0.5f);
  // It stays set through the next level played.
  ASSERT_TRUE(h.Press("PausedRestart"));
  h.Frames(3);
  EXPECT_FLOAT_EQ(Used(), 0.5f);
}

TEST_F(LookSpeed, ItStopsAtTheEndsOfItsRangeAndShowsAStoredValueOffTheSteps) {
  struct Case {
    int32_t stored;
    const char* button;
    const char* before;
    const char* after;
  };
  // 130 lies between two steps, so a press goes to the neighbouring step, 125 or 150, and not a
  // fixed amount away. 9000 already shows as 400%, so one press down gives 300%.
  for (Case c : {Case{10, "LookLower", "10%", "10%"}, Case{400, "LookRaise", "400%", "400%"},
                 Case{130, "LookLower", "130%", "125%"}, Case{130, "LookRaise", "130%", "150%"},
                 Case{9000, "LookLower", "400%", "300%"}}) {
    SCOPED_TRACE(c.stored);
    Open(c.stored);
    EXPECT_EQ(Shown(), c.before);
    ASSERT_TRUE(h.Press(c.button));
    EXPECT_EQ(Shown(), c.after);
  }
}

// (The layout check of every canvas covers the card's texts and controls meeting.)
TEST_F(LookSpeed, ItsButtonsAreAThumbAcrossOnADensePhoneAndAnOldSmallOne) {
  Open(0);
  // Kept to be put back at the end, since the loop changes the shared screen and density.
  const float dpi = engine::UiSystem::Current().displayDpi();
  struct Phone {
    int w, h;
    float dpi;
  };
  // 48 dp is 126 pixels at 420 dpi but 48 pixels at 160.
  for (Phone p : {Phone{2400, 1080, 420}, Phone{480, 320, 160}}) {
    SCOPED_TRACE(p.w);
    engine::Screen::Current().width = p.w;
    engine::Screen::Current().height = p.h;
    engine::UiSystem::Current().SetDisplayDpi(p.dpi);
    const content::HudTouchCheck check = content::HudTouchCheck::Measure(Object("Canvas/PausedPanel/Card/LookSpeed"));
    EXPECT_GE(check.smallestDp, 48.0f);
    EXPECT_EQ(check.outsideSafeArea, 0);
    EXPECT_EQ(check.overlapping, 0);
  }
  engine::Screen::Current().width = 1280;
  engine::Screen::Current().height = 720;
  engine::UiSystem::Current().SetDisplayDpi(dpi);
}

}  // namespace
}  // namespace scenetest

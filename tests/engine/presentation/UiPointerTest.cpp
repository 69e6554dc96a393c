#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::At;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::PointerOn;

namespace {

// Two buttons that overlap: "Back" is drawn first, "Front" over its right half.
class Pointers : public ::testing::Test {
 protected:
  // With centres at x 400 and 500 and widths of 300, Back spans 250 to 550 and Front 350 to 650.
  // So x 300 hits Back alone and x 500 hits both.
  void SetUp() override {
    h.Fixture([&] {
      GameObject& canvas = MakeCanvas("Canvas");
      back = AddButton(canvas, "Back", At({400, 300}, {300, 100}));
      front = AddButton(canvas, "Front", At({500, 300}, {300, 100}));
    });
    h.Frames(1);
  }
  Ref<Button> AddButton(GameObject& parent, const std::string& name, const uitest::Place& place) {
    GameObject& g = MakeRect(name, parent, place);
    g.AddComponent<Image>();
    Button& b = g.AddComponent<Button>();
    // The listener keeps its own copy of name, since the parameter is a reference that may not
    // outlive this call.
    b.onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Down, moved through `path`, up, one step per frame; returns who clicked.
  std::vector<std::string> Gesture(Vector2 down, std::vector<Vector2> path = {}, int finger = 0) {
    // Drops earlier clicks, so the result holds this gesture's alone. Each step gets its own
    // frame, so a position in the middle of the path is not overwritten before the UI has run.
    clicks.clear();
    Input::BeginTouch(finger, down);
    h.Frames(1);
    for (Vector2 p : path) {
      Input::MoveTouch(finger, p);
      h.Frames(1);
    }
    Input::EndTouch(finger);
    h.Frames(1);
    return clicks;
  }
  Vector2 Overlap() { return PointerOn(back->gameObject(), {100, 0}); }

  test::Harness h;
  Ref<Button> back, front;
  std::vector<std::string> clicks;
  using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(Pointers, APressReachesTheTopMostButtonOnly) {
  EXPECT_EQ(Gesture(Overlap()), Names{"Front"});
  EXPECT_EQ(Gesture(PointerOn(back->gameObject(), {-100, 0})), Names{"Back"});
  EXPECT_EQ(Gesture({50, 50}), Names{});

  // The mouse goes the same way.
  clicks.clear();
  Input::SetMousePosition(Overlap());
  Input::InjectMouseButton(0, true);
  h.Frames(1);
  EXPECT_TRUE(front->isPressed());
  Input::InjectMouseButton(0, false);
  h.Frames(1);
  EXPECT_EQ(clicks, Names{"Front"});
  EXPECT_FALSE(front->isPressed());
}

TEST_F(Pointers, AHigherSortingOrderCanvasIsOnTopWhateverItsPlace) {
  Ref<Button> dialog;
  h.Fixture([&] {
    GameObject& top = MakeCanvas("Dialogs", 5);  // made first, sorted last
    dialog = AddButton(top, "Ok", At({500, 300}, {100, 100}));
    GameObject& canvas = MakeCanvas("Canvas");
    // Front surrounds the dialog on the same centre and its canvas is made later, so creation
    // order would favour it. The sorting order of 5 has to decide.
    front = AddButton(canvas, "Front", At({500, 300}, {300, 100}));
  });
  h.Frames(1);
  EXPECT_EQ(Gesture(PointerOn(dialog->gameObject())), Names{"Ok"});
  dialog->gameObject().SetActive(false);  // a hidden dialog takes nothing
  EXPECT_EQ(Gesture(PointerOn(front->gameObject())), Names{"Front"});
}

TEST_F(Pointers, AFingerThatSlidesOffReleasesWithoutAClick) {
  const Vector2 on = PointerOn(back->gameObject(), {-100, 0});
  clicks.clear();
  Input::BeginTouch(0, on);
  h.Frames(1);
  EXPECT_TRUE(back->isPressed());
  EXPECT_EQ(back->look(), Selectable::Look::Pressed);
  Input::MoveTouch(0, {on.x, on.y + 200});  // off it
  h.Frames(1);
  EXPECT_FALSE(back->isPressed());
  // The release is reported in the frame the finger leaves, not when it lifts.
  EXPECT_TRUE(back->releasedThisFrame());
  Input::MoveTouch(0, on);  // back on: still no press
  h.Frames(1);
  EXPECT_FALSE(back->isPressed());
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(clicks, Names{});
  EXPECT_EQ(back->clickCount(), 0);

  // Moving within the button keeps it; sliding onto the button above it is sliding off.
  EXPECT_EQ(Gesture(on, {on + Vector2(20, 10)}), Names{"Back"});
  // At x 500 the finger is still inside Back's rect, but Front is topmost there, so Back lets go.
  // Front does not click either, because the press did not begin on it.
  EXPECT_EQ(Gesture(on, {Overlap()}), Names{});
}

TEST_F(Pointers, AGreyedOutButtonNeitherClicksNorLetsThePressThrough) {
  // Front stays the topmost target while disabled, so the press ends there and Back, under the
  // same point, records nothing.
  front->SetInteractable(false);
  EXPECT_EQ(Gesture(Overlap()), Names{});
  EXPECT_EQ(front->look(), Selectable::Look::Disabled);
  // Greyed out while held: it lets go without clicking.
  front->SetInteractable(true);
  clicks.clear();
  Input::BeginTouch(0, Overlap());
  h.Frames(1);
  front->SetInteractable(false);
  // Disabled and lifted before the same frame: the lift must not click, although the press was
  // accepted a frame earlier.
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(clicks, Names{});
  EXPECT_FALSE(front->isPressed());
  front->SetInteractable(true);
  EXPECT_EQ(Gesture(Overlap()), Names{"Front"});
}

TEST_F(Pointers, TwoFingersHoldTwoButtonsAtOnce) {
  Ref<Button> fire;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Gamepad");
    back = AddButton(canvas, "Jump", At({1100, 600}, {120, 120}));
    fire = AddButton(canvas, "Fire", At({1200, 450}, {120, 120}));
  });
  h.Frames(1);
  UiSystem& ui = UiSystem::Current();
  const RectTransform& fireRect = *fire->GetComponent<RectTransform>();

  // The ids are neither zero nor consecutive, so a pointer has to be known by its id and not by
  // its place in a list.
  Input::BeginTouch(3, PointerOn(back->gameObject()));
  Input::BeginTouch(7, PointerOn(fire->gameObject()));
  h.Frames(1);
  EXPECT_TRUE(back->isPressed());
  EXPECT_TRUE(fire->isPressed());
  EXPECT_TRUE(back->pressedThisFrame());
  EXPECT_TRUE(fire->pressedThisFrame());
  ASSERT_EQ(ui.PointersOver(fireRect).size(), 1u);
  EXPECT_EQ(ui.PointersOver(fireRect)[0].id, 7);
  h.Frames(1);
  EXPECT_FALSE(fire->pressedThisFrame());  // still held, pressed in an earlier frame
  EXPECT_TRUE(fire->isPressed());

  clicks.clear();
  Input::EndTouch(7);
  h.Frames(1);
  EXPECT_EQ(clicks, Names{"Fire"});
  EXPECT_TRUE(back->isPressed());
  EXPECT_TRUE(ui.PointersOver(fireRect).empty());
  Input::EndTouch(3);
  h.Frames(1);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(clicks, (Names{"Fire", "Jump"}));
}

TEST_F(Pointers, ImagesBlockWhatIsUnderThemLabelsPassPressesToTheirButton) {
  Ref<Image> cover;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Canvas");
    back = AddButton(canvas, "Back", At({400, 300}, {300, 100}));
    // A label stretched over its button.
    MakeRect("Caption", back->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
        .AddComponent<Text>()
        .raycastTarget = true;
    // Made after Back under the same parent, so it lies on top. It reaches 25 either side of the
    // shared centre and leaves the point 100 to the right uncovered.
    cover = MakeRect("Cover", canvas, At({400, 300}, {50, 50})).AddComponent<Image>();
  });
  h.Frames(1);
  EXPECT_EQ(Gesture(PointerOn(back->gameObject())), Names{});                  // under the cover
  EXPECT_EQ(Gesture(PointerOn(back->gameObject(), {100, 0})), Names{"Back"});  // on the caption
  cover->raycastTarget = false;
  EXPECT_EQ(Gesture(PointerOn(back->gameObject())), Names{"Back"});
  EXPECT_TRUE(UiSystem::Current().IsOverUi(PointerOn(back->gameObject())));
  EXPECT_FALSE(UiSystem::Current().IsOverUi({5, 5}));
}

TEST_F(Pointers, TheMouseIsIgnoredWhileAFingerIsDown) {
  Input::BeginTouch(0, PointerOn(back->gameObject(), {-100, 0}));
  // The mouse sits where Front would win, so a press taken from it would show there; the finger at
  // x 300 touches Back alone.
  Input::SetMousePosition(Overlap());
  Input::InjectMouseButton(0, true);  // the window's emulation of that finger, or a second hand
  h.Frames(1);
  EXPECT_TRUE(back->isPressed());
  EXPECT_FALSE(front->isPressed());
  clicks.clear();
  Input::EndTouch(0);
  Input::InjectMouseButton(0, false);
  h.Frames(1);
  EXPECT_EQ(clicks, Names{"Back"});
}

TEST_F(Pointers, ASliderFollowsItsPointerEvenOffTheBar) {
  Ref<Slider> volume;
  std::vector<float> heard;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Canvas");
    volume = MakeRect("Volume", canvas, At({640, 400}, {400, 40})).AddComponent<Slider>();
    volume->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  });
  h.Frames(1);
  // The bar is 400 wide, so 100 left of its centre is 100 from the left end: 100 / 400 = 0.25.
  // Moving 200 right gives 300 / 400 = 0.75.
  const Vector2 quarter = PointerOn(volume->gameObject(), {-100, 0});
  Input::BeginTouch(0, quarter);
  h.Frames(1);
  EXPECT_FLOAT_EQ(volume->value(), 0.25f);
  Input::MoveTouch(0, quarter + Vector2(200, 0));
  h.Frames(1);
  EXPECT_FLOAT_EQ(volume->value(), 0.75f);
  // Unlike a button, the slider keeps its pointer outside its rect, and the value stops at the end
  // of the range.
  Input::MoveTouch(0, quarter + Vector2(900, 300));  // far off to the right
  h.Frames(1);
  EXPECT_FLOAT_EQ(volume->value(), 1.0f);
  Input::EndTouch(0);
  h.Frames(1);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  volume->SetInteractable(false);
  // An enabled slider would jump to 0.25 here; staying at 1 shows the touch was refused.
  Input::BeginTouch(0, quarter);
  h.Frames(1);
  EXPECT_FLOAT_EQ(volume->value(), 1.0f);
}

// A button drawn smaller than the touch minimum takes a finger on a box of the minimum about its
// centre (slid inside the screen at its edge), at the display's density; a control drawn there
// keeps its own presses, whichever is on top.
TEST_F(Pointers, ASmallButtonTakesAThumbAroundItButNotWhatLiesOnTop) {
  Ref<Button> small, corner, over;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Canvas");
    small = AddButton(canvas, "Small", At({600, 300}, {30, 20}));
    corner = AddButton(canvas, "Corner", At({10, 710}, {20, 20}));
    over = AddButton(canvas, "Over", At({630, 300}, {20, 20}));  // drawn after Small, 5 px right of it
  });
  h.Frames(1);
  UiSystem& ui = UiSystem::Current();
  const Vector2 smallAt = PointerOn(small->gameObject()), cornerAt = PointerOn(corner->gameObject());
  // No minimum: a button's own rectangle only.
  ASSERT_EQ(ui.minTouchDp(), 0);
  EXPECT_EQ(Gesture(smallAt + Vector2(0, 20)), Names{});

  ui.SetMinTouchDp(48);
  struct Case {
    float dpi;
    Vector2 at;
    Names clicked;
  };
  const Case cases[] = {
      {160, smallAt + Vector2(0, 23), Names{"Small"}},    // inside 48 px
      {160, smallAt + Vector2(0, 25), Names{}},           // past it
      {160, smallAt + Vector2(-23, 0), Names{"Small"}},   // the short sides grow, the long ones too
      {320, smallAt + Vector2(-47, 0), Names{"Small"}},   // 96 px at twice the density
      {160, smallAt + Vector2(22, 0), Names{"Over"}},     // on the button drawn over its box
      {160, smallAt + Vector2(12, 0), Names{"Small"}},    // drawn, it keeps what Over's box holds
      {160, cornerAt + Vector2(36, 36), Names{"Corner"}},  // slid inside at the bottom-left corner
      {160, cornerAt + Vector2(40, 40), Names{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi at " << c.at.x << "," << c.at.y);
    ui.SetDisplayDpi(c.dpi);
    EXPECT_EQ(Gesture(c.at), c.clicked);
  }
  ui.SetDisplayDpi(160);
  const auto area = ui.TouchArea(*corner->GetComponent<RectTransform>());
  ASSERT_TRUE(area);
  EXPECT_FLOAT_EQ(area->x, 0);
  EXPECT_FLOAT_EQ(area->y, 720 - 48);
  EXPECT_FLOAT_EQ(area->w, 48);
  EXPECT_FLOAT_EQ(area->h, 48);
  // A finger that slides out of the grown box lets go without a click.
  EXPECT_EQ(Gesture(smallAt, {smallAt + Vector2(0, 30)}), Names{});
  ui.SetMinTouchDp(-1);
  EXPECT_EQ(ui.minTouchDp(), 0);
}

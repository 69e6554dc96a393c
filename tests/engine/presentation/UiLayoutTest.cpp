#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::Place;

namespace {

void ExpectBox(const UiQuad& q, Vector2 min, Vector2 max, const char* what, const char* screen) {
  EXPECT_NEAR(q.Min().x, min.x, 0.01f) << what << " on " << screen;
  EXPECT_NEAR(q.Min().y, min.y, 0.01f) << what << " on " << screen;
  EXPECT_NEAR(q.Max().x, max.x, 0.01f) << what << " on " << screen;
  EXPECT_NEAR(q.Max().y, max.y, 0.01f) << what << " on " << screen;
}

}  // namespace

// A corner button, an inset panel and a label at the panel's bottom, on the authored screen, on
// a larger one, on a wide one matched by height and on the wide one matched by width.
TEST(UiLayout, AnchoredRectanglesFollowTheScreenSize) {
  struct Case {
    const char* screen;
    int w, h;
    float match;
    Vector2 cornerMin, cornerMax, panelMin, panelMax, labelMin, labelMax;
  } cases[] = {
      {"1280x720", 1280, 720, 1, {1060, 20}, {1260, 120}, {20, 20}, {1260, 700}, {490, 640}, {790, 690}},
      {"1920x1080", 1920, 1080, 1, {1590, 30}, {1890, 180}, {30, 30}, {1890, 1050}, {735, 960}, {1185, 1035}},
      {"2560x1080 by height",
       2560,
       1080,
       1,
       {2230, 30},
       {2530, 180},
       {30, 30},
       {2530, 1050},
       {1055, 960},
       {1505, 1035}},
      {"2560x1080 by width",
       2560,
       1080,
       0,
       {2120, 40},
       {2520, 240},
       {40, 40},
       {2520, 1040},
       {980, 920},
       {1580, 1020}},
  };
  for (const Case& c : cases) {
    test::Harness h;
    Ref<RectTransform> corner, panel, label;
    h.Fixture([&] {
      GameObject& canvas = MakeCanvas("Canvas");
      canvas.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
      corner = MakeRect("Pause", canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}})
                   .GetComponent<RectTransform>();
      GameObject& p = MakeRect("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
      panel = p.GetComponent<RectTransform>();
      label = MakeRect("Label", p, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {300, 50}})
                  .GetComponent<RectTransform>();
    });
    Screen::Current().width = c.w;
    Screen::Current().height = c.h;
    UiSystem& ui = UiSystem::Current();
    ExpectBox(*ui.ScreenQuad(*corner), c.cornerMin, c.cornerMax, "corner", c.screen);
    ExpectBox(*ui.ScreenQuad(*panel), c.panelMin, c.panelMax, "panel", c.screen);
    ExpectBox(*ui.ScreenQuad(*label), c.labelMin, c.labelMax, "label", c.screen);
  }
}

TEST(UiLayout, ScaleAndRotationTurnAboutThePivot) {
  test::Harness h;
  Ref<RectTransform> card;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Canvas");
    // Pivot at its bottom-left corner, which sits at the screen's centre.
    card = MakeRect("Card", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}})
               .GetComponent<RectTransform>();
  });
  UiSystem& ui = UiSystem::Current();
  ExpectBox(*ui.ScreenQuad(*card), {640, 260}, {840, 360}, "plain", "1280x720");

  card->SetLocalScale({0.5f, 0.5f, 1});
  ExpectBox(*ui.ScreenQuad(*card), {640, 310}, {740, 360}, "half size", "1280x720");

  // A quarter turn about z (counter-clockwise on the screen): the width now points up.
  card->SetLocalScale({1, 1, 1});
  card->transform().SetLocalRotation(math::Euler(0, 0, 90));
  const UiQuad turned = *ui.ScreenQuad(*card);
  ExpectBox(turned, {540, 160}, {640, 360}, "turned", "1280x720");
  EXPECT_TRUE(turned.Contains({600, 200}));
  EXPECT_FALSE(turned.Contains({700, 300}));  // where it was before turning

  // Scaled to nothing (the game hides its minimap so) it covers no pixel at all.
  card->SetLocalScale({0, 0, 0});
  EXPECT_FALSE(ui.ScreenQuad(*card)->Contains({640, 360}));
}

TEST(UiLayout, SafeAreaCanvasesStayInsideItOthersCoverTheScreen) {
  test::Harness h;
  Ref<RectTransform> safeFill, fullFill, loose;
  h.Fixture([&] {
    GameObject& safe = MakeCanvas("Hud");
    safe.GetComponent<Canvas>()->fitSafeArea = true;
    safeFill =
        MakeRect("Fill", safe, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).GetComponent<RectTransform>();
    GameObject& full = MakeCanvas("Backdrop");
    fullFill =
        MakeRect("Fill", full, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).GetComponent<RectTransform>();
    loose = GameObject::Create("Loose").AddComponent<RectTransform>();
  });
  UiSystem& ui = UiSystem::Current();
  ui.SetSafeArea(80, 0, 1120, 720);  // a notch on each side
  ExpectBox(*ui.ScreenQuad(*safeFill), {80, 0}, {1200, 720}, "safe", "1280x720");
  ExpectBox(*ui.ScreenQuad(*fullFill), {0, 0}, {1280, 720}, "full", "1280x720");
  // A rectangle under no canvas has no place on the screen.
  EXPECT_FALSE(ui.ScreenQuad(*loose).has_value());
}

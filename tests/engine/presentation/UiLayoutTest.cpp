#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/render/DrawList2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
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

// Densities the window may report: real ones stand, nonsense (none, NaN, a projector's made-up
// size, a driver's thousands) falls back on 160, one dp a pixel; the environment's override is
// read the same way.
TEST(DisplayDensity, ImplausibleDensitiesFallBackOnTheBaseline) {
  struct Case {
    float reported;
    float used;
  } cases[] = {{96, 96},   {160, 160}, {401, 401}, {560, 560},           {0, 160},
               {-20, 160}, {12, 160},  {4000, 160}, {std::nanf(""), 160}, {INFINITY, 160}};
  for (const Case& c : cases) {
    EXPECT_EQ(SaneDpi(c.reported), c.used) << c.reported;
    test::Harness h;
    UiSystem::Current().SetDisplayDpi(c.reported);
    EXPECT_EQ(UiSystem::Current().displayDpi(), c.used) << c.reported;
  }
  struct Text {
    const char* text;
    std::optional<float> dpi;
  } texts[] = {{"420", 420.f}, {"96.5", 96.5f}, {"", std::nullopt}, {"dense", std::nullopt},
               {"420dpi", std::nullopt}, {"0", std::nullopt}, {"1e9", std::nullopt}};
  for (const Text& t : texts) EXPECT_EQ(DpiOverride(t.text), t.dpi) << t.text;
}

// A canvas with a minimum dp per unit scales as before wherever the fit already gives that much,
// and past the fit on small dense screens, so a 80-unit control keeps 48 dp (px x 160 / dpi).
TEST(UiLayout, AMinimumDpPerUnitScalesPastTheFitOnSmallDenseScreens) {
  struct Case {
    const char* screen;
    Vector2 size;
    float dpi;
    float scale;  // pixels per unit
  } cases[] = {
      {"desktop 1280x720 at 96", {1280, 720}, 96, 1},     // fit: 1 px a unit is 1.67 dp
      {"desktop 1920x1080 at 96", {1920, 1080}, 96, 1.5f},
      {"phone 2400x1080 at 420", {2400, 1080}, 420, 1.575f},  // 0.6 x 420/160 beats the fit of 1.5
      {"phone 2400x1080 at 480", {2400, 1080}, 480, 1.8f},
      {"small 800x480 at 240", {800, 480}, 240, 0.9f},  // fit 0.67 would draw 80 units at 36 dp
      {"nonsense density", {1280, 720}, std::nanf(""), 1},
  };
  test::Harness h;
  Ref<Canvas> canvas;
  h.Fixture([&] { canvas = MakeCanvas("Hud").GetComponent<Canvas>(); });
  canvas->minUnitDp = 0.6f;
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScale(*canvas, c.size, c.dpi), c.scale, 1e-4f) << c.screen;
    if (std::isfinite(c.dpi)) EXPECT_GE(PixelsToDp(80 * CanvasScale(*canvas, c.size, c.dpi), c.dpi), 48 - 1e-3f);
  }
  // Without a minimum the density changes nothing.
  canvas->minUnitDp = 0;
  EXPECT_NEAR(CanvasScale(*canvas, {800, 480}, 240), 480.f / 720, 1e-5f);
  // The canvas's own answer uses the UI's density.
  canvas->minUnitDp = 0.6f;
  UiSystem::Current().SetDisplayDpi(240);
  EXPECT_NEAR(canvas->ScaleFactorFor({800, 480}), 0.9f, 1e-5f);
}

// A safe area left over from a larger window, or one off the screen altogether, never puts a
// canvas outside the screen.
TEST(UiLayout, TheSafeAreaIsCutToTheScreen) {
  struct Case {
    float x, y, w, h;
    UiSystem::PixelRect on1280;
  } cases[] = {{80, 0, 1120, 720, {80, 0, 1120, 720}},
               {100, 20, 1800, 1000, {100, 20, 1180, 700}},
               {-50, -50, 400, 300, {0, 0, 350, 250}},
               {2000, 0, 100, 100, {0, 0, 1280, 720}},
               {0, 0, 0, 0, {0, 0, 1280, 720}},
               {std::nanf(""), 0, 100, 100, {0, 0, 1280, 720}}};
  test::Harness h;
  for (const Case& c : cases) {
    UiSystem::Current().SetSafeArea(c.x, c.y, c.w, c.h);
    const UiSystem::PixelRect r = UiSystem::Current().SafeAreaOn(1280, 720);
    EXPECT_EQ(r.x, c.on1280.x) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.on1280.y);
    EXPECT_EQ(r.w, c.on1280.w);
    EXPECT_EQ(r.h, c.on1280.h);
  }
}

/*
 * Measures the touch geometry of the active canvas named "Canvas" and publishes the results as
 * console values. Reading a HudTouchCheck value looks the canvas up again and runs a full Measure
 * for that one number, so nothing is cached between reads. The setters for density, safe area and
 * screen size write to the engine's current UiSystem and Screen, the same state Measure reads, and
 * refuse text they cannot parse by returning false.
 */
#include "content/ui/HudTouchCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/console/StaticFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "packages/gamepad/TouchPad.h"

namespace content {

using engine::UiSystem;
using engine::Vector2;

namespace {

// A pixel of slack: edges that meet exactly are neither outside nor overlapping.
constexpr float kSlack = 0.5f;

// A control's bounds on the screen in pixels.
struct Box {
  Vector2 min, max;
};

// The spans must share more than kSlack pixels on both axes. If a ends at x = 100, a box starting
// at 99.6 is clear of it (99.6 < 99.5 fails), while one starting at 99 overlaps.
bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
         b.min.y < a.max.y - kSlack;
}

// The gameplay scene's HUD, by the name BuildHud gives it.
engine::GameObject* HudCanvas() {
  // Find is reached only with an engine running. Null also covers a canvas that is absent or
  // hidden, and the getters then report 0.
  if (!engine::Engine::TryCurrent()) return nullptr;
  engine::GameObject* canvas = engine::Find("Canvas");
  return canvas && canvas->activeInHierarchy() ? canvas : nullptr;
}

std::string Text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The copy supplies the terminator strtof needs, which a string_view does not promise. Empty text
// and trailing characters ("12px") fail, but "nan" and "inf" parse, so callers must check the
// range themselves.
bool ParseFloat(std::string_view text, float& out) {
  const std::string s(text);
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end != s.c_str() && *end == '\0';
}

}  // namespace

HudTouchCheck HudTouchCheck::Measure(const engine::GameObject& canvas) {
  HudTouchCheck r;
  UiSystem& ui = UiSystem::Current();
  const engine::Screen& screen = engine::Screen::Current();
  const UiSystem::PixelRect safe = ui.SafeAreaOn(screen.width, screen.height);
  std::vector<Box> buttons;
  bool any = false;
  for (engine::Selectable* s : canvas.GetComponentsInChildren<engine::Selectable>(false)) {
    if (!s->isActiveAndEnabled()) continue;
    const auto* rect = s->gameObject().GetComponent<engine::RectTransform>();
    std::optional<engine::UiQuad> quad = rect ? ui.ScreenQuad(*rect) : std::nullopt;
    if (!quad) continue;
    const Box box{quad->Min(), quad->Max()};
    // The shorter side decides how easy a control is to hit: a 200 x 60 pixel button counts as 60.
    const float side = std::min(box.max.x - box.min.x, box.max.y - box.min.y);
    const float dp = engine::PixelsToDp(side, ui.displayDpi());
    // The first control sets the value outright; the initial 0 would otherwise win each min.
    r.smallestDp = any ? std::min(r.smallestDp, dp) : dp;
    any = true;
    // A control counts once here, however many edges it crosses.
    if (box.min.x < safe.x - kSlack || box.min.y < safe.y - kSlack || box.max.x > safe.x + safe.w + kSlack ||
        box.max.y > safe.y + safe.h + kSlack)
      ++r.outsideSafeArea;
    // Skipped only at this point, so the look pad still counts for size and safe area.
    if (dynamic_cast<packages::gamepad::TouchPad*>(s)) continue;  // behind the buttons on purpose
    // Comparing with earlier boxes only counts each pair once: three buttons that all overlap add
    // 0, 1 and 2, giving 3.
    for (const Box& other : buttons) r.overlapping += Overlap(box, other);
    buttons.push_back(box);
  }
  return r;
}

void HudTouchCheck::RegisterConsoleValues() {
  using engine::FieldKind;
  using engine::StaticFields;
  // Makes a getter for either count. The member pointer is captured by value because the getter
  // outlives this call.
  auto measured = [](int HudTouchCheck::*count) {
    return [count]() -> std::string {
      engine::GameObject* canvas = HudCanvas();
      return canvas ? std::to_string(Measure(*canvas).*count) : "0";
    };
  };
  StaticFields::Register("HudTouchCheck", "smallestDp", FieldKind::Float, []() -> std::string {
    engine::GameObject* canvas = HudCanvas();
    return Text(canvas ? Measure(*canvas).smallestDp : 0);
  });
  StaticFields::Register("HudTouchCheck", "outsideSafeArea", FieldKind::Int, measured(&HudTouchCheck::outsideSafeArea));
  StaticFields::Register("HudTouchCheck", "overlapping", FieldKind::Int, measured(&HudTouchCheck::overlapping));

  StaticFields::Register(
      "UiSystem", "displayDpi", FieldKind::Float, [] { return Text(UiSystem::Current().displayDpi()); },
      [](std::string_view text) {
        float dpi = 0;
        if (!ParseFloat(text, dpi)) return false;
        UiSystem::Current().SetDisplayDpi(dpi);  // nonsense logs and takes the baseline
        return true;
      });
  StaticFields::Register(
      "UiSystem", "safeArea", FieldKind::String,
      [] {
        const engine::Screen& s = engine::Screen::Current();
        const UiSystem::PixelRect r = UiSystem::Current().SafeAreaOn(s.width, s.height);
        return Text(r.x) + " " + Text(r.y) + " " + Text(r.w) + " " + Text(r.h);
      },
      [](std::string_view text) {
        float v[4];
        std::string s(text);
        int used = 0;
        // %n stores the characters consumed and is not part of the 4. The space before it swallows
        // trailing blanks, so "0 0 640 360 " passes, while "0 0 640 360 x" stops at 12 of 13
        // characters and is refused.
        if (std::sscanf(s.c_str(), "%f %f %f %f %n", &v[0], &v[1], &v[2], &v[3], &used) != 4 ||
            used != static_cast<int>(s.size()))
          return false;
        UiSystem::Current().SetSafeArea(v[0], v[1], v[2], v[3]);
        return true;
      });
  // Captured by copy under a name of its own: clang 14 (the browser build) cannot capture a binding.
  for (auto [name, side] : {std::pair{"width", &engine::Screen::width}, std::pair{"height", &engine::Screen::height}})
    StaticFields::Register(
        "Screen", name, FieldKind::Int, [side = side] { return std::to_string(engine::Screen::Current().*side); },
        [side = side](std::string_view text) {
          float v = 0;
          // Phrased as a negated range so that NaN, which fails every comparison, is refused too.
          // Fractions are cut: 640.9 becomes 640.
          if (!ParseFloat(text, v) || !(v >= 64 && v <= 16384)) return false;
          engine::Screen::Current().*side = static_cast<int>(v);
          return true;
        });
}

}  // namespace content

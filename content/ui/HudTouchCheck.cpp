/*
 * Measures the laid-out UI in screen pixels and offers the results as console values.
 * LayoutCheck::Measure walks the drawn canvases, gathers texts, controls and banners into one
 * list, then judges them singly and in pairs; each count it raises goes with a line in its faults.
 * HudTouchCheck::Measure is narrower: it compares the drawn rectangles of the controls under one
 * canvas with the safe area and with each other. RegisterConsoleValues only installs callbacks, so
 * a read measures the screen as it is then, and writing the dpi, safe area or screen size changes
 * what later reads are based on.
 */
#include "content/ui/HudTouchCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/console/StaticFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "packages/ads/HouseAdvert.h"
#include "packages/gamepad/TouchPad.h"

namespace content {

using engine::UiSystem;
using engine::Vector2;

namespace {

// A pixel of slack: edges that meet exactly are neither outside nor overlapping.
constexpr float kSlack = 0.5f;

struct Box {
  Vector2 min, max;
};

// The slack narrows the test: a box ending at x = 100 does not overlap one starting at 99.6, but
// does overlap one starting at 99, since only the latter lies before 99.5.
bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
         b.min.y < a.max.y - kSlack;
}

// The gameplay scene's HUD, by the name BuildHud gives it.
engine::GameObject* HudCanvas() {
  // A console value can be read while no engine is up, so this comes before the look-up by name.
  if (!engine::Engine::TryCurrent()) return nullptr;
  engine::GameObject* canvas = engine::Find("Canvas");
  // A canvas switched off counts as none, and the values built on it then read 0.
  return canvas && canvas->activeInHierarchy() ? canvas : nullptr;
}

std::string Text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Accepts only text that is a number to its end: "12" passes, "12px" and an empty text do not.
// "nan" and "inf" do pass, so callers must check the range themselves. `out` is written even on
// failure.
bool ParseFloat(std::string_view text, float& out) {
  // strtof needs a terminating zero, which a string_view does not promise.
  const std::string s(text);
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end != s.c_str() && *end == '\0';
}

Box BoxOf(const engine::UiQuad& q) { return {q.Min(), q.Max()}; }

// Here the slack widens the outer box, the reverse of Overlap, so an edge up to half a pixel past
// it still counts as inside.
bool Inside(const Box& inner, const Box& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// What a text sits on when no panel or control holds it.
constexpr const char* kCanvasArea = "its canvas";

// One thing on the screen the layout has to keep apart from the others.
struct Element {
  enum Kind { kText, kControl, kBanner } kind;
  // For a text this is the bounds of its ink, not its rectangle; for a control or banner it is the
  // frame's rectangle.
  Box box;
  const engine::GameObject* object;
  Box panel;             // a text's: what it sits on
  std::string panelPath;
  bool brokeWord = false;
  Box touch{};  // a control's: where a finger reaches it
};

const char* KindName(Element::Kind k) { return k == Element::kText ? "text" : k == Element::kControl ? "control" : "banner"; }

// `a` is `b` or holds it.
bool Holds(const engine::GameObject& a, const engine::GameObject& b) { return b.transform().IsChildOf(a.transform()); }

// The search starts at `g` itself, so the strip counts as under the banner too.
bool UnderBanner(const engine::GameObject& g) {
  for (const engine::Transform* t = &g.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<packages::ads::BannerStrip>()) return true;
  return false;
}

std::string Describe(const Element& e) {
  std::string line = std::string(KindName(e.kind)) + " " + e.object->Path();
  if (e.kind == Element::kText)
    if (const auto* t = e.object->GetComponent<engine::Text>()) line += " \"" + t->text() + "\"";
  return line;
}

}  // namespace

// Works in three passes: gather what is on the screen, judge each element alone, then judge each
// pair once. The gathering relies on drawing order, since a full cover discards what was gathered
// before it, even from earlier canvases.
LayoutCheck LayoutCheck::Measure() {
  LayoutCheck r;
  UiSystem& ui = UiSystem::Current();
  engine::FontLibrary& fonts = engine::FontLibrary::Current();
  const engine::Screen& screen = engine::Screen::Current();
  const Box whole{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
  std::vector<Element> shown;
  // A text looks up its ancestors here, so the walk has to reach a parent before its children.
  std::unordered_map<const engine::GameObject*, Box> panels;  // what a text may sit on
  for (const UiSystem::DrawnCanvas& dc : ui.DrawnCanvases()) {
    const Box area = BoxOf(dc.frame.Quad());
    engine::WalkUiTree(dc.canvas->gameObject(), dc.frame, [&](engine::GameObject& g, const engine::UiFrame& f) {
      const Box box = BoxOf(f.Quad());
      const auto* image = g.GetComponent<engine::Image>();
      // An image with zero alpha draws nothing, so it can neither hide what is behind it nor make
      // its object a panel.
      const bool visible = image && image->enabled() && image->color.a > 0;
      // A cover across its whole canvas: what was drawn before it is behind a modal.
      if (visible && image->raycastTarget && Inside(area, box)) shown.clear();
      const auto* control = g.GetComponent<engine::Selectable>();
      // A control counts as a panel even without a visible image, so that its caption is held to
      // the control's rectangle.
      if (visible || (control && control->enabled())) panels[&g] = box;
      if (g.GetComponent<packages::ads::BannerStrip>()) {
        shown.push_back({Element::kBanner, box, &g, {}, {}});
        // This ends the visit to the strip only; the walk still goes on to its children, which the
        // next test drops.
        return;
      }
      if (UnderBanner(g)) return;  // the banner's own lines
      // A touch pad spans the ground behind other controls, so listing it would report a collision
      // with every button over it.
      if (control && control->isActiveAndEnabled() && !dynamic_cast<const packages::gamepad::TouchPad*>(control)) {
        Element e{Element::kControl, box, &g, {}, {}};
        e.touch = box;
        // The area that takes a finger can differ from the drawn rectangle; when none is reported,
        // the drawn one stands in for it.
        if (const auto* rect = g.GetComponent<engine::RectTransform>())
          if (std::optional<UiSystem::PixelRect> t = ui.TouchArea(*rect)) e.touch = {{t->x, t->y}, {t->x + t->w, t->y + t->h}};
        // No return here: an object that is both control and text gives two elements, and Holds
        // later excuses that pair.
        shown.push_back(e);
      }
      const auto* text = g.GetComponent<engine::Text>();
      if (!text || !text->enabled()) return;
      const engine::TextInk ink = engine::MeasureTextInk(fonts, *text, f);
      // A text with no ink has nothing to cut or cover.
      if (!ink.any) return;
      Element e{Element::kText, {ink.min, ink.max}, &g, area, kCanvasArea};
      // The nearest recorded ancestor wins: TimeText is measured against ClockPanel, not the
      // canvas. The search starts at the parent, so an image on the text's own object is not its
      // panel.
      for (const engine::Transform* t = g.transform().parent(); t; t = t->parent()) {
        auto it = panels.find(&t->gameObject());
        if (it == panels.end()) continue;
        e.panel = it->second;
        e.panelPath = t->gameObject().Path();
        break;
      }
      e.brokeWord = ink.brokeWord;
      shown.push_back(e);
    });
  }

  for (const Element& e : shown) {
    // Banners matter only for what they cover, which the pairs below decide.
    if (e.kind == Element::kBanner) continue;
    const bool cut = !Inside(e.box, whole);
    if (cut) {
      ++r.cutByScreen;
      r.faults.push_back(Describe(e) + " is cut by the screen's edge");
    }
    // Off the screen is off its canvas too: said once.
    if (e.kind == Element::kText && !Inside(e.box, e.panel) && !(cut && e.panelPath == kCanvasArea)) {
      ++r.textOutsidePanel;
      r.faults.push_back(Describe(e) + " leaves " + e.panelPath);
    }
    if (e.kind == Element::kControl) {
      const Vector2 size = e.touch.max - e.touch.min;
      // The shorter side decides: an area of 60 x 200 pixels is judged by its 60. The 0.01 below
      // keeps float rounding from failing a control that is exactly on the limit.
      const float dp = engine::PixelsToDp(std::min(size.x, size.y), ui.displayDpi());
      if (dp < kThumbTargetDp - 0.01f) {
        ++r.thinTouch;
        r.faults.push_back(Describe(e) + " takes a finger on " + Text(engine::PixelsToDp(size.x, ui.displayDpi())) +
                           " x " + Text(engine::PixelsToDp(size.y, ui.displayDpi())) + " dp, below a thumb's " +
                           Text(kThumbTargetDp));
      }
      // Skipped when the drawn box is already cut, so one control adds at most one to cutByScreen.
      if (!Inside(e.touch, whole) && !cut) {
        ++r.cutByScreen;
        r.faults.push_back(Describe(e) + " takes a finger past the screen's edge");
      }
    }
    if (e.brokeWord) {
      ++r.brokenWords;
      r.faults.push_back(Describe(e) + " breaks a word: its rectangle is narrower than the word");
    }
  }
  // Starting j after i takes each pair once and never sets an element against itself.
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Element &a = shown[i], &b = shown[j];
      if (!Overlap(a.box, b.box)) {
        // Two controls apart on the screen may still share the ground a finger lands on.
        if (a.kind == Element::kControl && b.kind == Element::kControl && Overlap(a.touch, b.touch) &&
            !Holds(*a.object, *b.object) && !Holds(*b.object, *a.object)) {
          ++r.touchOverlap;
          r.faults.push_back(Describe(a) + " and " + Describe(b) + " share where a finger reaches them");
        }
        const Element* banner = a.kind == Element::kBanner ? &a : b.kind == Element::kBanner ? &b : nullptr;
        const Element* control = a.kind == Element::kControl ? &a : b.kind == Element::kControl ? &b : nullptr;
        if (banner && control && Overlap(banner->box, control->touch)) {
          ++r.underBanner;
          r.faults.push_back(Describe(*control) + " takes a finger under the banner " + banner->object->Path());
        }
        // What follows is for pairs whose drawn boxes overlap; these have had their touch areas
        // checked instead.
        continue;
      }
      if (a.kind == Element::kBanner || b.kind == Element::kBanner) {
        // Two banners over each other are not counted.
        if (a.kind == b.kind) continue;
        ++r.underBanner;
        r.faults.push_back(Describe(a.kind == Element::kBanner ? b : a) + " lies under the banner " +
                           (a.kind == Element::kBanner ? a : b).object->Path());
        continue;
      }
      // A control's own caption and the controls inside a control belong to it.
      if (a.kind == Element::kControl && Holds(*a.object, *b.object)) continue;
      // Only a control excuses what it holds. A button's "Icon" and "Label" may each lie on the
      // button, but if their inks overlap they still collide. Plain panels are not elements, so a
      // text on one is no collision.
      if (b.kind == Element::kControl && Holds(*b.object, *a.object)) continue;
      ++r.colliding;
      r.faults.push_back(Describe(a) + " meets " + Describe(b));
    }
  return r;
}

// Unlike LayoutCheck, this takes no account of covers: buttons behind an open dialog are still
// measured. It uses drawn rectangles, not touch areas.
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
    // A control without a screen rectangle is left out of every figure.
    if (!quad) continue;
    const Box box{quad->Min(), quad->Max()};
    const float side = std::min(box.max.x - box.min.x, box.max.y - box.min.y);
    const float dp = engine::PixelsToDp(side, ui.displayDpi());
    // The first control sets the minimum, whatever the field started as: sides of 60, 48 and 80 dp
    // give 60, 48, 48.
    r.smallestDp = any ? std::min(r.smallestDp, dp) : dp;
    any = true;
    if (box.min.x < safe.x - kSlack || box.min.y < safe.y - kSlack || box.max.x > safe.x + safe.w + kSlack ||
        box.max.y > safe.y + safe.h + kSlack)
      ++r.outsideSafeArea;
    // The pad has already counted towards the size and safe area figures; it is left out of the
    // overlaps alone.
    if (dynamic_cast<packages::gamepad::TouchPad*>(s)) continue;  // behind the buttons on purpose
    // Counts pairs, not controls: three buttons that all overlap each other add 0, 1 and 2, giving
    // 3.
    for (const Box& other : buttons) r.overlapping += Overlap(box, other);
    buttons.push_back(box);
  }
  return r;
}

void HudTouchCheck::RegisterConsoleValues() {
  using engine::FieldKind;
  using engine::StaticFields;
  auto measured = [](int HudTouchCheck::*count) {
    // The member pointer is captured by copy because the getter outlives this call.
    return [count]() -> std::string {
      engine::GameObject* canvas = HudCanvas();
      // A 0 can mean no fault or no HUD on the screen, so a reader has to know that the HUD is up.
      return canvas ? std::to_string(Measure(*canvas).*count) : "0";
    };
  };
  StaticFields::Register("HudTouchCheck", "smallestDp", FieldKind::Float, []() -> std::string {
    engine::GameObject* canvas = HudCanvas();
    return Text(canvas ? Measure(*canvas).smallestDp : 0);
  });
  // These getters need only an engine, not the HUD: they cover every drawn canvas.
  auto layout = [](int LayoutCheck::*count) {
    return [count]() -> std::string {
      return engine::Engine::TryCurrent() ? std::to_string(LayoutCheck::Measure().*count) : "0";
    };
  };
  // The entries must share one type for the list to compile, so only int members of LayoutCheck
  // fit here.
  for (const auto& entry : {std::pair{"textOutsidePanel", &LayoutCheck::textOutsidePanel},
                            std::pair{"cutByScreen", &LayoutCheck::cutByScreen},
                            std::pair{"underBanner", &LayoutCheck::underBanner},
                            std::pair{"colliding", &LayoutCheck::colliding},
                            std::pair{"brokenWords", &LayoutCheck::brokenWords},
                            std::pair{"thinTouch", &LayoutCheck::thinTouch},
                            std::pair{"touchOverlap", &LayoutCheck::touchOverlap}})
    StaticFields::Register("HudTouchCheck", entry.first, FieldKind::Int, layout(entry.second));
  // The faults one to a line, for whoever has to mend them.
  StaticFields::Register("HudTouchCheck", "layoutFaults", FieldKind::String, []() -> std::string {
    if (!engine::Engine::TryCurrent()) return "";
    std::string out;
    // The loop keeps the temporary LayoutCheck alive because `faults` is a data member; behind an
    // accessor returning a reference it could dangle. The line break goes before every line but
    // the first, so none trails.
    for (const std::string& line : LayoutCheck::Measure().faults) out += (out.empty() ? "" : "\n") + line;
    return out;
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
        // %n stores how many characters were read and does not add to the 4. The space before it
        // takes trailing blanks, so "0 0 1280 720 " passes, while "0 0 1280 720 x" stops at 13 of
        // 14 characters and is refused.
        if (std::sscanf(s.c_str(), "%f %f %f %f %n", &v[0], &v[1], &v[2], &v[3], &used) != 4 ||
            used != static_cast<int>(s.size()))
          return false;
        UiSystem::Current().SetSafeArea(v[0], v[1], v[2], v[3]);
        return true;
      });
  // A named pair rather than a structured binding: the browser build's compiler cannot capture one.
  for (const auto& entry : {std::pair{"width", &engine::Screen::width}, std::pair{"height", &engine::Screen::height}}) {
    const char* name = entry.first;
    auto side = entry.second;
    StaticFields::Register(
        "Screen", name, FieldKind::Int, [side] { return std::to_string(engine::Screen::Current().*side); },
        [side](std::string_view text) {
          float v = 0;
          // Written as a negated range so that NaN, which fails both comparisons, is refused. The
          // bounds also keep the cast below within int; it drops fractions, so 1280.9 becomes
          // 1280.
          if (!ParseFloat(text, v) || !(v >= 64 && v <= 16384)) return false;
          engine::Screen::Current().*side = static_cast<int>(v);
          return true;
        });
  }
}

}  // namespace content

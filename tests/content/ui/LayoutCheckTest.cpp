// The layout check on small fixtures, one fault each: what it counts, and what it leaves alone (a
// control's own caption, and whatever lies behind a modal cover).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/ui/HudTouchCheck.h"
#include "content/ui/Widgets.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FontLibrary.h"
#include "packages/ads/HouseAdvert.h"

namespace {

using content::LayoutCheck;
using engine::GameObject;
namespace ui = content::ui;

constexpr engine::Vector2 kCentre{0.5f, 0.5f}, kTopRight{1, 1};

const bool kFontPresent =
    std::filesystem::exists(std::string(engine::FontLibrary::kDefaultFolder) + "/DejaVuSans.ttf");

struct Case {
  const char* name;
  std::function<void(GameObject& canvas)> build;
  int LayoutCheck::*count;  // the count that goes to 1; null: nothing is counted
};

const Case kCases[] = {
    {"a caption inside its own button",
     [](GameObject& c) { ui::MakeButton("Play", c, {kCentre, {0, 0}, {300, 80}}, "PLAY"); }, nullptr},
    {"two lines on top of each other",
     [](GameObject& c) {
       ui::Label("Number", c, {kCentre, {0, 0}, {200, 80}}, "10", 64);
       ui::Label("Locked", c, {kCentre, {0, -20}, {200, 40}}, "LOCKED", 20);
     },
     &LayoutCheck::colliding},
    {"a line across a button",
     [](GameObject& c) {
       ui::MakeButton("View", c, {kCentre, {0, 0}, {140, 80}}, "");
       ui::Label("Hint", c, {kCentre, {0, 30}, {600, 40}}, "Walk up the street and destroy the droids", 24);
     },
     &LayoutCheck::colliding},
    {"two buttons that overlap",
     [](GameObject& c) {
       ui::MakeButton("Buy", c, {kCentre, {0, 0}, {200, 80}}, "");
       ui::MakeButton("Select", c, {kCentre, {100, 0}, {200, 80}}, "");
     },
     &LayoutCheck::colliding},
    {"a line wider than its panel",
     [](GameObject& c) {
       engine::Image& panel = ui::Panel("Band", c, {kCentre, {0, 0}, {200, 60}}, ui::kPanel);
       ui::Label("Line", panel.gameObject(), {kCentre, {0, 0}, {200, 60}}, "Pick your robot", 30).wrap = false;
     },
     &LayoutCheck::textOutsidePanel},
    {"a line off the screen's edge",
     [](GameObject& c) { ui::Label("Title", c, {kTopRight, {200, 0}, {400, 60}}, "IRONSHIFT", 40); },
     &LayoutCheck::cutByScreen},
    {"a word wider than its tile",
     [](GameObject& c) {
       engine::Image& tile = ui::Panel("Tile", c, {kCentre, {0, 0}, {80, 150}}, ui::kGrey);
       ui::Label("Amount", tile.gameObject(), {kCentre, {0, 0}, {80, 100}}, "ROBOT", 28);
     },
     &LayoutCheck::brokenWords},
    {"a button under a banner",
     [](GameObject& c) {
       ui::MakeButton("Skip", c, {kTopRight, {-24, -14}, {150, 58}}, "");
       GameObject& banner = packages::ads::MakeBannerView("Banner", "", 320, 50, packages::ads::ScreenPosition::TopRight);
       packages::ads::SetBannerShown(banner, true);
     },
     &LayoutCheck::underBanner},
    {"what collides behind a dialog's dim",
     [](GameObject& c) {
       ui::Label("Number", c, {kCentre, {0, 0}, {200, 80}}, "10", 64);
       ui::Label("Locked", c, {kCentre, {0, -20}, {200, 40}}, "LOCKED", 20);
       ui::Fill(ui::Panel("Dim", c, {}, ui::kDim).gameObject());
       ui::MakeButton("Resume", c, {kCentre, {0, -200}, {200, 80}}, "RESUME");
     },
     nullptr},
};

TEST(LayoutCheck, CountsEachFaultOnceAndLeavesOwnCaptionsAndCoveredThingsAlone) {
  if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::test::Harness h;
    h.Fixture([&] { c.build(ui::MakeCanvas("Canvas")); });
    h.Frames(1);
    const LayoutCheck check = LayoutCheck::Measure();
    std::string faults;
    for (const std::string& f : check.faults) faults += "\n  " + f;
    EXPECT_EQ(check.total(), c.count ? 1 : 0) << faults;
    if (c.count) EXPECT_EQ(check.*(c.count), 1) << faults;
    EXPECT_EQ(check.faults.size(), static_cast<size_t>(check.total()));
  }
}

}  // namespace

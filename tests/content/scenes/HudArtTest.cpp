// The interface's art as a player meets it: a picture of its own on every HUD button (a glyph the
// icon font really has, with ink in it), the captions still there for whoever looks a button up by
// its text, the display face loading, and the titles of every screen set in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace scenetest {
namespace {

using engine::Font;
using engine::FontLibrary;

// The font constants double as file paths and as names in the font library, so one lookup on disk
// tells a test whether to run or to skip on a machine without the font package.
bool Installed(const char* path) { return std::filesystem::exists(path); }

// The first code point of a UTF-8 string (the icons are single characters of three bytes).
uint32_t FirstCodepoint(const std::string& s) {
  // The step through unsigned char matters where char is signed: byte 0xEF would otherwise widen
  // to 0xFFFFFFEF and match none of the masks below. The lambda checks no bounds, so each branch
  // tests the size before it reads past the first byte.
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
  if (s.empty()) return 0;
  if (b(0) < 0x80) return b(0);
  if ((b(0) & 0xE0) == 0xC0 && s.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  // Three bytes carry 4 + 6 + 6 bits. EF 81 8C gives 0xF000 | 0x40 | 0x0C, which is U+F04C.
  if ((b(0) & 0xF0) == 0xE0 && s.size() >= 3)
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  // Four-byte characters, truncated sequences and stray continuation bytes all end here as 0, the
  // same answer as for an empty string.
  return 0;
}

// Pixels with any coverage in the glyph's box on its atlas page.
int InkOf(Font& font, int pixelSize, uint32_t codepoint) {
  const Font::Glyph g = font.GlyphAt(pixelSize, codepoint);
  // A glyph without a texture has no picture on any page, so it counts as no ink rather than as an
  // error.
  if (g.texture == 0) return 0;
  const engine::Image2D* page = engine::Engine::Current().System<engine::TextureLibrary>().Pixels(g.texture);
  if (!page || page->rgba.empty()) return 0;
  // The glyph's uv corners are fractions of the page: 0.25 on a page 512 wide is column 128. The
  // loops below take x0 and y0 in and leave x1 and y1 out.
  const int x0 = static_cast<int>(g.uv0.x * page->width), x1 = static_cast<int>(g.uv1.x * page->width);
  const int y0 = static_cast<int>(g.uv0.y * page->height), y1 = static_cast<int>(g.uv1.y * page->height);
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += page->rgba[static_cast<size_t>(y) * page->width + x] > 0;
  return ink;
}

// The screen box (pixels, y down) of the ink a text draws, from its layout on the current screen.
struct Box {
  // The box starts inside out, so the first corner put through min and max sets all four sides,
  // and a box that nothing was added to still reads as Empty.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  // The comparisons are strict: boxes spanning 0 to 10 and 10 to 20 share an edge but do not meet.
  bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // Half a pixel of slack on each side keeps rounding in the layout from failing a glyph that sits
  // right on the edge.
  bool Inside(const Box& o) const {
    return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f;
  }
};

// Repeats the text's layout at the screen's scale, then carries each glyph's corners back through
// canvas units to the screen, so the result can be compared with ScreenBox. A text without a frame
// yields an empty box, which the caller has to check for.
Box InkBox(const engine::Text& text) {
  Box box;
  const auto frame = engine::UiSystem::Current().FrameOf(*text.GetComponent<engine::RectTransform>());
  if (!frame) return box;
  const float ppu = frame->toScreen.UniformScale();
  engine::TextLayoutInput in;
  in.text = text.text();
  in.richText = text.richText;
  in.fontSize = static_cast<float>(text.fontSize);
  in.font = text.font;
  // The layout works in pixels while the frame is in canvas units, so the width and height are
  // scaled by the same factor: 100 units at 2 pixels per unit make 200.
  in.pixelsPerUnit = ppu;
  in.width = frame->Size().x * ppu;
  in.height = frame->Size().y * ppu;
  in.alignment = text.alignment;
  in.wrap = text.wrap;
  for (const engine::PlacedGlyph& pg : engine::LayOutText(FontLibrary::Current(), in).glyphs) {
    const Font::Glyph g = pg.font->GlyphAt(pg.pixelSize, pg.codepoint);
    // Glyphs that draw nothing would stretch the box beyond the visible ink.
    if (g.texture == 0) continue;
    for (engine::Vector2 corner : {engine::Vector2{pg.pen.x + g.x0, pg.pen.y + g.y0},
                                   engine::Vector2{pg.pen.x + g.x1, pg.pen.y + g.y1}}) {
      // Layout runs down from the frame's top left, canvas units run up, hence the subtraction
      // from max.y. With min.x -50, max.y 20 and 2 pixels per unit, corner (30, 10) becomes (-35,
      // 15) before toScreen.
      const engine::Vector2 at =
          frame->toScreen({frame->min.x + corner.x / ppu, frame->max.y - corner.y / ppu});
      box.x0 = std::min(box.x0, at.x);
      box.x1 = std::max(box.x1, at.x);
      box.y0 = std::min(box.y0, at.y);
      box.y1 = std::max(box.y1, at.y);
    }
  }
  return box;
}

// The upright box around the control's quad on the screen. A control with no quad gives the
// default box, which is Empty.
Box ScreenBox(const engine::GameObject& g) {
  const auto quad = engine::UiSystem::Current().ScreenQuad(*g.GetComponent<engine::RectTransform>());
  if (!quad) return {};
  return {quad->Min().x, quad->Min().y, quad->Max().x, quad->Max().y};
}

TEST_F(SceneTest, EveryHudButtonCarriesAnIconTheIconFontDraws) {
  if (!Installed(content::ui::kIcons)) GTEST_SKIP() << "fonts-materialdesignicons-webfont is not installed";
  LoadGameplay(2);  // level 1 opens on its cut scene, with the HUD not yet laid out
  Font* icons = FontLibrary::Current().Get(content::ui::kIcons);
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(icons->name(), content::ui::kIcons) << "the icon font fell back to another face";

  struct Case {
    const char* button;
    const char* caption;  // the text scripts and tests look it up by
    // When false, the caption must still be there as text but fully transparent.
    bool captionShown;
  } cases[] = {
      {"AttackPunch", "PUNCH", true}, {"AttackKick", "KICK", true},    {"AttackSpecial", "SPECIAL", true},
      {"RobotToCar", "CAR", true},    {"RobotToBike", "BIKE", true},   {"CarToRobot", "ROBOT", true},
      {"BikeToRobot", "ROBOT", true}, {"CarWeapon", "MISSILES", true}, {"BikeWeapon", "GUNS", true},
      {"PauseButton", "II", false},
  };
  // Filled in the order of cases, which the comparison by index at the end relies on. A failed
  // ASSERT leaves the test, so no button can be skipped and shift the later entries.
  std::vector<uint32_t> seen;
  for (const Case& c : cases) {
    engine::GameObject* button = h.Find(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    engine::Transform* iconAt = button->transform().Find("Icon");
    ASSERT_NE(iconAt, nullptr) << c.button << " has no icon";
    const auto* icon = iconAt->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(icon, nullptr) << c.button;
    EXPECT_EQ(icon->font, content::ui::kIcons) << c.button;
    const uint32_t cp = FirstCodepoint(icon->text());
    EXPECT_TRUE(icons->HasGlyph(cp)) << c.button << ": U+" << std::hex << cp << " is not in the icon font";
    // The bar rises with the size: an icon at size 24 needs at least 25 pixels with ink, so a
    // stray dot does not pass.
    EXPECT_GT(InkOf(*icons, icon->fontSize, cp), icon->fontSize) << c.button << ": the icon draws nothing";
    EXPECT_GE(icon->fontSize, 24) << c.button << ": too small to read under a thumb";
    EXPECT_GT(icon->color.a, 0) << c.button;

    engine::Transform* labelAt = button->transform().Find("Label");
    ASSERT_NE(labelAt, nullptr) << c.button;
    const auto* label = labelAt->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr) << c.button;
    EXPECT_EQ(label->text(), c.caption) << c.button;
    EXPECT_EQ(label->color.a > 0, c.captionShown) << c.button;
    seen.push_back(cp);
  }
  // On a phone, a small old screen and a desktop window, the picture and the caption sit apart,
  // both inside their button.
  for (const char* group : {"RobotControls", "CarControls", "BikeControls"}) h.Find(group)->SetActive(true);
  // With the controls of all three forms on at once, a single pass can measure every button
  // without playing through a change of form.
  h.Find("PauseButton")->SetActive(true);
  struct Screen {
    const char* name;
    int w, h;
    float dpi;
  } screens[] = {{"phone 2400x1080 at 420", 2400, 1080, 420},
                 {"old 480x320 at 160", 480, 320, 160},
                 {"desktop 1280x720 at 96", 1280, 720, 96}};
  for (const Screen& screen : screens) {
    engine::Screen::Current().width = screen.w;
    engine::Screen::Current().height = screen.h;
    engine::UiSystem::Current().SetDisplayDpi(screen.dpi);
    // The new size and density need a frame to reach the layout before anything is measured.
    h.Frames(1);
    for (const Case& c : cases) {
      // The first loop has already asserted that the button, its Icon and its Label exist and
      // carry a Text, so they are dereferenced here unchecked.
      engine::GameObject& button = *h.Find(c.button);
      const Box frame = ScreenBox(button);
      const Box icon = InkBox(*button.transform().Find("Icon")->gameObject().GetComponent<engine::Text>());
      ASSERT_FALSE(frame.Empty()) << screen.name << ": " << c.button << " is not laid out";
      // An empty box would pass Inside and meet nothing, so it has to stop the test before those
      // checks.
      ASSERT_FALSE(icon.Empty()) << screen.name << ": " << c.button;
      EXPECT_TRUE(icon.Inside(frame)) << screen.name << ": " << c.button << "'s icon leaves the button";
      // A transparent caption still has glyphs to lay out, and InkBox ignores colour, so it would
      // be measured as if it could be seen.
      if (!c.captionShown) continue;
      const Box caption =
          InkBox(*button.transform().Find("Label")->gameObject().GetComponent<engine::Text>());
      EXPECT_TRUE(caption.Inside(frame)) << screen.name << ": " << c.button << "'s caption leaves the button";
      EXPECT_FALSE(icon.Meets(caption)) << screen.name << ": " << c.button << "'s icon runs into its caption";
    }
  }

  // The three forms' changes look alike only where they go to the same form.
  EXPECT_EQ(seen[5], seen[6]);
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j)
      if (!(i == 5 && j == 6))
        EXPECT_NE(seen[i], seen[j]) << cases[i].button << " and " << cases[j].button << " share an icon";
}

TEST_F(SceneTest, TheDisplayFaceLoadsAndEveryScreenSetsItsTitlesInIt) {
  if (!Installed(content::ui::kDisplay)) GTEST_SKIP() << "fonts-bebas-neue is not installed";
  h.Frames(1);
  Font* display = FontLibrary::Current().Get(content::ui::kDisplay);
  ASSERT_NE(display, nullptr);
  ASSERT_EQ(display->name(), content::ui::kDisplay) << "the display face fell back to another face";
  for (char c : std::string("IRONSHIFT!-"))
    EXPECT_GT(InkOf(*display, 48, static_cast<uint32_t>(c)), 0) << "'" << c << "' draws nothing";

  struct Case {
    int scene;
    const char* path;
  } cases[] = {
      {0, "Canvas/Title/Name"},
      {1, "Canvas/Title"},
      {1, "Canvas/ExitPanel/Card/Heading"},
      {2, "Canvas/ModePanel/TitleBand/Title"},
      {2, "Canvas/LevelPanel/TitleBand/Title"},
      {2, "Canvas/TiersPanel/TitleBand/Title"},
      {3, "Canvas/TitleBand/Title"},
      {kGameplay, "BriefingCanvas/MissionBriefing/Card/Title"},
      {kGameplay, "BriefingCanvas/GoFlash/Go"},
      {kGameplay, "Canvas/VictoryAnim/Banner/Title"},
      {kGameplay, "Canvas/FailAnim/Banner/Title"},
      {kGameplay, "Canvas/SuccessPanel/Card/Title"},
      {kGameplay, "Canvas/FailedPanel/Card/Title"},
      {kGameplay, "Canvas/PausedPanel/Card/Title"},
  };
  // No scene has this number, so the first row always loads. Later rows reload only when the scene
  // changes, which is why the table keeps each scene's rows together.
  int loaded = -1;
  for (const Case& c : cases) {
    if (c.scene != loaded) {
      if (c.scene == kGameplay)
        LoadGameplay(1, false);
      else
        Load(c.scene);
      loaded = c.scene;
    }
    engine::GameObject* title = h.Find(c.path);
    ASSERT_NE(title, nullptr) << "scene " << c.scene << ": no " << c.path;
    const auto* text = title->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << c.path;
    // This compares only the name set on the text; that the name leads to the real face was
    // settled by the check on display above.
    EXPECT_EQ(text->font, content::ui::kDisplay) << "scene " << c.scene << ": " << c.path;
    EXPECT_FALSE(text->text().empty()) << c.path;
    // Set larger than the body face, a title still stands on one line inside its box.
    const auto* rect = title->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << c.path;
    engine::TextLayoutInput in;
    in.text = text->text();
    in.fontSize = static_cast<float>(text->fontSize);
    in.font = text->font;
    // Unlike InkBox, this takes the box from sizeDelta in canvas units and leaves the scale at its
    // default, so a title can be checked without its panel being opened.
    in.width = rect->sizeDelta.x;
    in.height = rect->sizeDelta.y;
    in.alignment = text->alignment;
    const engine::TextLayoutResult layout = engine::LayOutText(FontLibrary::Current(), in);
    EXPECT_FALSE(layout.fontMissing) << c.path;
    // A title broken over two lines can still be narrower than its box, so the width check alone
    // would not notice.
    EXPECT_EQ(layout.lineCount, 1) << c.path << " breaks";
    EXPECT_LE(layout.extent.x, in.width) << c.path << " runs out of its box";
    EXPECT_LE(layout.extent.y, in.height) << c.path << " runs out of its box";
  }
}

}  // namespace
}  // namespace scenetest

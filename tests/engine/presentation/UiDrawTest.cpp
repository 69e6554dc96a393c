/*
 * Checks the UI's drawing by reading the triangles, colours, texture coordinates and commands that
 * land in a DrawList2D. Single images go straight from a hand-made UiFrame through UiPainter,
 * while whole canvases are built in a Harness fixture and drawn by Screen::Build. State changed
 * through input or SetInteractable gets a stepped frame before Build, whereas slider values, text
 * settings and the screen size are read by Build directly. A few tests skip the screen and call
 * the rich text parser, the text layout or the draw list itself. Tests that need real glyphs skip
 * themselves when the DejaVuSans file is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

// Area covered by the triangles of a draw list, in square pixels.
float Area(const DrawList2D& list) {
  // The sum takes each triangle's size without its sign, so either winding counts the same, and
  // overlapping triangles count twice. A 200 x 100 quad gives two triangles of 10000 each, 20000
  // in all.
  float area = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vector2 a = list.vertices[list.indices[i]].position,
                  b = list.vertices[list.indices[i + 1]].position,
                  c = list.vertices[list.indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

// The frame of a w x h rectangle whose top-left corner is at (x, y) on the screen.
UiFrame FrameAt(float x, float y, float w, float h) {
  UiFrame f;
  // Local y runs up from the bottom edge while screen y runs down, hence the -1 and the offset y +
  // h. With (100, 200, 200, 100), local (0, 0) lands at (100, 300), the bottom left, and local
  // (200, 100) at (300, 200), the top right.
  f.toScreen = {1, 0, 0, -1, x, y + h};
  f.min = {0, 0};
  f.max = {w, h};
  return f;
}

// Holds one Image with no canvas or rectangle behind it, so the frame handed to Draw alone decides
// where the shape lands. A test changes the image's fields and draws again as often as it likes.
class UiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] { image = GameObject::Create("Bar").AddComponent<Image>(); });
  }
  DrawList2D Draw(const UiFrame& f) {
    // A fresh list for each call keeps vertex numbers starting at 0, which the checks on
    // vertices[0] and vertices[2] rely on.
    DrawList2D list;
    UiPainter::AddImageGeometry(list, f, *image, Color::White, 0);
    return list;
  }
  test::Harness h;
  Ref<Image> image;
};

// Looked up once, while the program's globals are initialised, so the tests only read a flag.
const bool kFontPresent =
    std::filesystem::exists(std::string(FontLibrary::kDefaultFolder) + "/DejaVuSans.ttf");

}  // namespace

TEST_F(UiDraw, HorizontalAndVerticalFillsCutTheQuadAndItsTexture) {
  // For the 200 x 100 rectangle at (100, 200), a quarter is 50 pixels across or 25 down.
  // Horizontal fills start from the left for origin 0 and the right for 1; vertical ones from the
  // bottom for 0 and the top for 1. The texture is cut by the same share, not squeezed: the bottom
  // quarter covers y 275 to 300 and v 0.75 to 1.
  struct Case {
    Image::FillMethod method;
    int origin;
    Vector2 topLeft, bottomRight;  // of the drawn part, pixels
    Vector2 uvTopLeft, uvBottomRight;
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, {100, 200}, {150, 300}, {0, 0}, {0.25f, 1}},
      {Image::FillMethod::Horizontal, 1, {250, 200}, {300, 300}, {0.75f, 0}, {1, 1}},
      {Image::FillMethod::Vertical, 0, {100, 275}, {300, 300}, {0, 0.75f}, {1, 1}},
      {Image::FillMethod::Vertical, 1, {100, 200}, {300, 225}, {0, 0}, {1, 0.25f}},
  };
  image->type = Image::Type::Filled;
  image->SetFillAmount(0.25f);
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    DrawList2D list = Draw(FrameAt(100, 200, 200, 100));
    ASSERT_EQ(list.vertices.size(), 4u);
    const std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
    // Vertex 0 is the quad's top-left corner and vertex 2 the opposite one, so these two fix the
    // whole rectangle.
    EXPECT_EQ(list.vertices[0].position, c.topLeft) << what;
    EXPECT_EQ(list.vertices[2].position, c.bottomRight) << what;
    EXPECT_NEAR(list.vertices[0].uv.x, c.uvTopLeft.x, 1e-6) << what;
    EXPECT_NEAR(list.vertices[0].uv.y, c.uvTopLeft.y, 1e-6) << what;
    EXPECT_NEAR(list.vertices[2].uv.x, c.uvBottomRight.x, 1e-6) << what;
    EXPECT_NEAR(list.vertices[2].uv.y, c.uvBottomRight.y, 1e-6) << what;
  }
  // An empty fill must add no vertices at all, not a quad of zero width.
  image->SetFillAmount(0);
  EXPECT_TRUE(Draw(FrameAt(100, 200, 200, 100)).vertices.empty());
  image->type = Image::Type::Simple;  // a simple image ignores its fill amount
  // The amount is still 0 here, so the full 200 x 100 = 20000 shows that only the Filled type
  // reads it.
  EXPECT_FLOAT_EQ(Area(Draw(FrameAt(100, 200, 200, 100))), 20000);
}

TEST_F(UiDraw, RadialFillCoversItsShareOfTheRectangleFromItsOrigin) {
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial;
  // The sweep is measured in the rectangle's own proportions, so eighths land on corners of any
  // rectangle and the covered share is exact.
  for (Vector2 size : {Vector2(100, 100), Vector2(200, 100)})
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f}) {
      // An eighth of 200 x 100 must cover 2500 square pixels, just as an eighth of 100 x 100
      // covers 1250. A sweep by true angle would miss this on the wider shape.
      image->SetFillAmount(amount);
      EXPECT_NEAR(Area(Draw(FrameAt(0, 0, size.x, size.y))), amount * size.x * size.y, 0.5f)
          << amount << " of " << size.x << "x" << size.y;
    }

  // A quarter from each origin, both ways: which quadrant of the 100x100 square it fills.
  struct Case {
    // Origins 0 to 3 start the sweep at the middle of the bottom, right, top and left sides, and
    // it turns about the centre. From the bottom, clockwise on the screen leads into the lower
    // left quadrant and anticlockwise into the lower right.
    int origin;
    bool clockwise;
    bool left, top;  // the quadrant, on the screen
  } cases[] = {
      {0, true, true, false}, {0, false, false, false}, {1, true, false, false}, {1, false, false, true},
      {2, true, false, true}, {2, false, true, true},   {3, true, true, true},   {3, false, true, false},
  };
  image->SetFillAmount(0.25f);
  for (const Case& c : cases) {
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    DrawList2D list = Draw(FrameAt(0, 0, 100, 100));
    ASSERT_FALSE(list.vertices.empty());
    // The average of the vertices tells the quadrant without depending on their order. For origin
    // 0 clockwise the corners are (50, 50), (50, 100), (0, 100) and (0, 50), whose mean (25, 75)
    // is left of the centre and below it.
    Vector2 sum{0, 0};
    for (const Vertex2D& v : list.vertices) sum += v.position;
    const Vector2 mean = sum / static_cast<float>(list.vertices.size());
    EXPECT_EQ(mean.x < 50, c.left) << "origin " << c.origin
                                   << (c.clockwise ? " clockwise" : " anticlockwise");
    EXPECT_EQ(mean.y < 50, c.top) << "origin " << c.origin << (c.clockwise ? " clockwise" : " anticlockwise");
  }
}

TEST(UiDrawing, ImagesDrawInHierarchyOrderWithTheirSpriteAndTint) {
  test::Harness h;
  Ref<Button> button;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeRect("Back", canvas, uitest::At({640, 360}, {400, 400})).AddComponent<Image>().color = Color::Blue;
    GameObject& b = MakeRect("Play", canvas, uitest::At({640, 360}, {200, 100}));
    Image& face = b.AddComponent<Image>();
    face.sprite = "play";
    face.color = {1, 0.5f, 0.5f, 1};
    button = b.AddComponent<Button>();
  });
  // Four pixels of four bytes make the 16. The sprite is known to the image only by name, so the
  // texture has to be stored under "play" before the first Build.
  const TextureId play =
      Engine::Current().System<TextureLibrary>().Set("play", 2, 2, std::vector<uint8_t>(16, 255));
  DrawList2D list;

  // The cases run in order on one engine and build on each other: the touch that begins in
  // "pressed" is lifted in "disabled". The button's tint multiplies the image's own colour, so a
  // pressed green of 0.5 becomes 0.5 x 0.78 = 0.39, and disabling also halves the alpha.
  struct Case {
    const char* look;
    std::function<void()> make;
    Color expected;
  } cases[] = {
      {"normal", [] {}, {1, 0.5f, 0.5f, 1}},
      {"pressed",
       [&] { Input::BeginTouch(0, uitest::PointerOn(button->gameObject())); },
       {0.78f, 0.39f, 0.39f, 1}},
      {"disabled",
       [&] {
         Input::EndTouch(0);
         button->SetInteractable(false);
       },
       {0.78f, 0.39f, 0.39f, 0.5f}},
  };
  for (const Case& c : cases) {
    c.make();
    // The frame lets the button take in the touch or the switch before Build reads its look.
    h.Frames(1);
    Screen::Current().Build(list);
    ASSERT_EQ(list.commands.size(), 2u) << c.look;
    EXPECT_EQ(list.commands[0].texture, 0u) << c.look;  // the backdrop first, plain
    EXPECT_EQ(list.commands[1].texture, play) << c.look;
    // Vertices 0 to 3 belong to the backdrop, so 4 is the top-left corner of the button's face:
    // (640 - 100, 360 - 50) = (540, 310).
    const Color got = list.vertices[4].color;
    EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.look;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.look;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.look;
    EXPECT_EQ(list.vertices[4].position, Vector2(540, 310)) << c.look;
  }
}

TEST(UiDrawing, BuiltInSliderShowsItsValue) {
  test::Harness h;
  Ref<Slider> slider;
  h.Fixture([&] {
    slider =
        MakeRect("Loading", MakeCanvas("Canvas"), uitest::At({640, 360}, {400, 40})).AddComponent<Slider>();
  });
  slider->SetValue(0.25f);
  DrawList2D list;
  Screen::Current().Build(list);
  // Three quads of four vertices in drawing order: the background is 0 to 3, the fill 4 to 7 and
  // the handle 8 to 11.
  ASSERT_EQ(list.vertices.size(), 12u);         // background, fill, handle
  EXPECT_EQ(list.vertices[4].position.x, 440);  // the fill starts at the bar's left edge
  EXPECT_EQ(list.vertices[5].position.x, 540);  // and reaches a quarter of its 400 pixels
  // The handle's left and right edges add up to twice its centre, so the check holds whatever the
  // handle's width.
  EXPECT_NEAR(list.vertices[8].position.x + list.vertices[9].position.x, 2 * 540.0f,
              1e-3);  // handle centred there
}

TEST(UiText, RichTextTagsSetSizeColourAndBoldAndAnythingElseIsText) {
  const Color base = Color::Black;
  // Sizes nest: each closing tag brings back the size around it, so d returns to 20 and e to the
  // base 14. An unreadable value leaves the whole tag as text, 11 characters for the "big" case.
  // Text is decoded from UTF-8, so sizes are counted per code point: the last case has 6, not one
  // for each byte.
  struct Case {
    const char* text;
    std::u32string shown;
    std::vector<float> sizes;
  } cases[] = {
      {"<size=35>50%</size>", U"50%", {35, 35, 35}},
      {"a<size=20>b<size=30>c</size>d</size>e", U"abcde", {14, 20, 30, 20, 14}},
      {"a</size>b", U"ab", {14, 14}},             // a stray closing tag is dropped
      {"<foo>", U"<foo>", {14, 14, 14, 14, 14}},  // not a tag we read: shown
      {"<size=big>x", U"<size=big>x", std::vector<float>(11, 14)},
      {"caf\xc3\xa9 \xe2\x80\xa6", U"caf\u00e9 \u2026", std::vector<float>(6, 14)},
  };
  for (const Case& c : cases) {
    const std::vector<StyledChar> chars = ParseRichText(c.text, true, 14, base);
    std::u32string shown;
    std::vector<float> sizes;
    for (const StyledChar& ch : chars) {
      shown += static_cast<char32_t>(ch.codepoint);
      sizes.push_back(ch.size);
    }
    EXPECT_TRUE(shown == c.shown) << c.text;
    EXPECT_EQ(sizes, c.sizes) << c.text;
  }
  const std::vector<StyledChar> styled =
      ParseRichText("<color=#ff000080><b>R</b></color><color=lime>G</color>", true, 14, base);
  ASSERT_EQ(styled.size(), 2u);
  // The last two hex digits are the alpha: 80 is 128 of 255. Both the colour and the bold must end
  // at their closing tags, which the second letter shows.
  EXPECT_EQ(styled[0].color, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_TRUE(styled[0].bold);
  EXPECT_EQ(styled[1].color, Color::Green);
  EXPECT_FALSE(styled[1].bold);
  // With rich text off the tags are characters too: 3 + 1 + 4 = 8.
  EXPECT_EQ(ParseRichText("<b>x</b>", false, 14, base).size(), 8u);
}

TEST(UiText, GlyphsComeFromTheFontsAtlasBakedAtTheirPixelSize) {
  if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
  test::Harness h;
  Ref<Text> text;
  h.Fixture([&] {
    text = MakeRect("Title", MakeCanvas("Canvas"), uitest::At({640, 100}, {600, 100})).AddComponent<Text>();
    text->fontSize = 24;
    text->SetText("Hello");
  });
  TextureLibrary& textures = Engine::Current().System<TextureLibrary>();
  DrawList2D list;
  Screen::Current().Build(list);
  const TextureId atlas = textures.Find("font:DejaVuSans:0");
  ASSERT_NE(atlas, 0u);
  // All five glyphs sit on one atlas page, so they share a single draw command.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, atlas);
  Font* font = FontLibrary::Current().Get("DejaVuSans");
  EXPECT_TRUE(font->HasBaked(24));
  // Checked before the screen grows, so that finding 36 baked later can only come from the second
  // Build.
  EXPECT_FALSE(font->HasBaked(36));
  EXPECT_EQ(list.vertices.size(), 5u * 4);
  // Upper left: the first glyph starts at the rectangle's left edge, the glyphs run rightwards
  // inside it and the atlas holds coverage.
  EXPECT_NEAR(list.vertices[0].position.x, 340, 4);
  // Each glyph takes four vertices, so g * 4 is the first corner of glyph g.
  for (size_t g = 1; g < 5; ++g)
    EXPECT_GT(list.vertices[g * 4].position.x, list.vertices[(g - 1) * 4].position.x);
  for (const Vertex2D& v : list.vertices) {
    EXPECT_GE(v.position.y, 50);
    EXPECT_LE(v.position.y, 150);
  }
  const Image2D* img = textures.Get(atlas);
  EXPECT_EQ(img->format, PixelFormat::Coverage8);
  // Values strictly between 0 and 255 mean the glyph edges are smoothed rather than cut hard.
  EXPECT_TRUE(std::any_of(img->rgba.begin(), img->rgba.end(), [](uint8_t b) { return b != 0 && b != 255; }));

  // On a 1920 x 1080 screen the same text is baked at 36 pixels, onto the page the 24 took.
  Screen::Current().width = 1920;
  // The canvas scales from 720 to 1080 lines, a factor of 1.5, and 24 x 1.5 = 36. Glyphs are baked
  // for the pixels they cover, not stretched from the smaller size.
  Screen::Current().height = 1080;
  // Build starts the list over, so the same list can be reused and still ends with one command.
  Screen::Current().Build(list);
  EXPECT_TRUE(font->HasBaked(36));
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, atlas);
  EXPECT_EQ(font->atlasStats().pages, 1);
}

TEST(UiText, SizeTagsPickTheirSizeAndAreNotDrawn) {
  if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
  test::Harness h;
  Ref<Text> text;
  h.Fixture([&] {
    text = MakeRect("LoadingText", MakeCanvas("Canvas"), uitest::At({640, 360}, {400, 100}))
               .AddComponent<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    text->SetText("<size=35>50%</size>");
  });
  DrawList2D list;
  Screen::Current().Build(list);
  TextureLibrary& textures = Engine::Current().System<TextureLibrary>();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, textures.Find("font:DejaVuSans:0"));
  EXPECT_TRUE(FontLibrary::Current().Get("DejaVuSans")->HasBaked(35));
  // No character is left at the base size once the tag covers the whole text, so that size is
  // never baked.
  EXPECT_FALSE(FontLibrary::Current().Get("DejaVuSans")->HasBaked(14));
  EXPECT_EQ(list.vertices.size(), 3u * 4);
  // Centred: the glyphs' box sits around the rectangle's centre.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  // The box is taken around the glyph quads, not the line, so its middle may sit a little off the
  // rectangle's. The vertical check therefore allows more, 8 pixels against 3.
  for (const Vertex2D& v : list.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR((lo.x + hi.x) / 2, 640, 3);
  EXPECT_NEAR((lo.y + hi.y) / 2, 360, 8);

  // Without rich text the tags are text.
  text->richText = false;
  Screen::Current().Build(list);
  // One quad for each of the 19 characters: 9 in the opening tag, 3 in "50%" and 7 in the closing
  // tag.
  EXPECT_EQ(list.vertices.size(), 4u * std::string("<size=35>50%</size>").size());
}

TEST(UiText, LongTextWrapsInsideItsRectangle) {
  if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
  test::Harness h;
  h.Fixture([&] {
    Text& t =
        MakeRect("Brief", MakeCanvas("Canvas"), uitest::At({640, 360}, {200, 300})).AddComponent<Text>();
    t.fontSize = 20;
    t.SetText("Now they have sent AI controlled Enemies. Can you stand against them?");
  });
  DrawList2D list;
  Screen::Current().Build(list);
  ASSERT_FALSE(list.vertices.empty());
  float top = 1e9f, bottom = -1e9f;
  for (const Vertex2D& v : list.vertices) {
    // The rectangle spans 640 - 100 = 540 to 740; the 2 pixels allow a glyph's box to stick out
    // slightly past its pen position.
    EXPECT_GE(v.position.x, 540 - 2);
    EXPECT_LE(v.position.x, 740 + 2);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  EXPECT_GT(bottom - top, 4 * 20.0f);  // several lines
}

TEST(UiText, MissingFontIsSkippedWithOneWarning) {
  test::Harness h;
  log::SetEchoToStderr(false);
  h.Fixture([&] {
    MakeRect("Title", MakeCanvas("Canvas"), uitest::At({640, 100}, {600, 100}))
        .AddComponent<Text>()
        .SetText("Hi");
  });
  // The folder is changed after the text exists but before anything is drawn, so the first lookup
  // of the font already fails. Clearing the log next leaves only what drawing reports.
  FontLibrary::Current().SetFolder("/nonexistent/fonts");
  log::ClearRecent();
  DrawList2D list;
  Screen::Current().Build(list);
  // The second Build is the point of the test: it meets the same missing font and must stay
  // silent.
  Screen::Current().Build(list);
  log::SetEchoToStderr(true);
  EXPECT_TRUE(list.vertices.empty());
  int warnings = 0;
  for (const LogLine& l : log::Recent())
    if (l.level == LogLevel::Warning && l.text.find("text is not drawn") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

// A greyed-out control reads as off all over, its caption as much as its face: the label under
// a control that is not interactable draws in the control's disabled tint.
TEST(UiText, AGreyedOutControlsCaptionDrawsInItsDisabledTint) {
  if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
  test::Harness h;
  Ref<Button> button;
  Ref<Text> plain;
  h.Fixture([&] {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& b = MakeRect("Claim", canvas, uitest::At({640, 360}, {260, 70}));
    b.AddComponent<Image>().color = {0.2f, 0.7f, 0.3f, 1};
    button = b.AddComponent<Button>();
    Text& label = MakeRect("Label", b, uitest::At({130, 35}, {250, 60})).AddComponent<Text>();
    label.SetText("CLAIM");
    label.fontSize = 30;
    label.color = Color::White;
    // A line beside it, on no control: never tinted.
    plain = MakeRect("Status", canvas, uitest::At({640, 200}, {600, 40})).AddComponent<Text>();
    plain->SetText("Come back tomorrow!");
    plain->fontSize = 26;
    plain->color = Color::White;
  });
  // The third case proves that the tint is worked out from the present state and does not stick to
  // the label, whose own colour stays white.
  struct Case {
    const char* look;
    bool interactable;
    Color caption;
  } cases[] = {
      {"live", true, Color::White},
      {"greyed out", false, {0.78f, 0.78f, 0.78f, 0.5f}},
      {"live again", true, Color::White},
  };
  for (const Case& c : cases) {
    button->SetInteractable(c.interactable);
    h.Frames(1);
    DrawList2D list;
    Screen::Current().Build(list);
    // Glyphs come from the font's pages; the face and nothing else is plain.
    int captionGlyphs = 0, plainGlyphs = 0;
    // Vertices are reached through each command's index range because only the command knows the
    // texture, which is what tells glyphs from the plain face.
    for (const DrawCommand2D& cmd : list.commands) {
      if (cmd.texture == 0) continue;
      for (uint32_t k = cmd.firstIndex; k < cmd.firstIndex + cmd.indexCount; ++k) {
        const Vertex2D& v = list.vertices[list.indices[k]];
        if (v.position.y > 300) {
          ++captionGlyphs;
          EXPECT_NEAR(v.color.r, c.caption.r, 1e-5) << c.look;
          EXPECT_NEAR(v.color.a, c.caption.a, 1e-5) << c.look;
        } else {
          ++plainGlyphs;
          EXPECT_EQ(v.color.a, 1) << c.look;
        }
      }
    }
    // Without these counts the colour checks would pass on a list with no glyphs in it.
    EXPECT_GT(captionGlyphs, 0) << c.look;
    EXPECT_GT(plainGlyphs, 0) << c.look;
  }
}

// Lines break between words; a word breaks inside only when it alone is wider than the
// rectangle, and the layout says so (a layout check looks for it).
TEST(UiText, AWordBreaksInsideOnlyWhenItAloneIsWiderThanItsRectangle) {
  if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
  test::Harness h;
  FontLibrary& fonts = FontLibrary::Current();
  auto layOut = [&](const char* text, float width) {
    TextLayoutInput in;
    in.text = text;
    in.fontSize = 28;
    in.font = "DejaVuSans-Bold";
    in.width = width;
    in.height = 200;
    return LayOutText(fonts, in);
  };
  // Widths are measured with room to spare, so the cases below follow the font's real metrics
  // instead of fixed pixel numbers.
  const float robot = layOut("ROBOT", 1000).extent.x;
  const float skin = layOut("skin", 1000).extent.x;
  // Stops here if the measurement came out too small, since robot - 4 must still be a sensible
  // width.
  ASSERT_GT(robot, 60);
  // One pixel of room keeps ROBOT whole, and four too few split it over two lines. In "a ROBOT"
  // the broken word starts on a line of its own, so the count is 3: one for a, two for the pieces.
  // Breaking at a space never sets the flag.
  struct Case {
    const char* text;
    float width;
    int lines;
    bool broken;
  } cases[] = {
      {"ROBOT", robot + 1, 1, false},
      {"ROBOT", robot - 4, 2, true},
      {"new skin", skin + 2, 2, false},
      {"ROBOT ROBOT", robot + 2, 2, false},
      {"a ROBOT", robot - 4, 3, true},
  };
  for (const Case& c : cases) {
    const TextLayoutResult r = layOut(c.text, c.width);
    EXPECT_EQ(r.lineCount, c.lines) << c.text << " in " << c.width;
    EXPECT_EQ(r.brokeWord, c.broken) << c.text << " in " << c.width;
  }
}

namespace {
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  const auto side = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  // The three cross products share a sign when the point is inside, whichever way the triangle
  // winds. A zero, meaning a point on an edge, counts as inside.
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}
// The most opaque triangle of the list over the pixel: 0 if none covers it.
float AlphaAt(const DrawList2D& list, Vector2 p) {
  float best = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vertex2D &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                   &c = list.vertices[list.indices[i + 2]];
    // A triangle counts only with its faintest corner, so a soft edge triangle running from alpha
    // 1 to 0 gives 0. A result of 1 thus means solid cover, and 0 may mean either nothing or just
    // the fading rim.
    if (Inside(p, a.position, b.position, c.position))
      best = std::max(best, std::min({a.color.a, b.color.a, c.color.a}));
  }
  return best;
}
}  // namespace

TEST_F(UiDraw, RoundedCornersCutTheCornersAndKeepTheMiddle) {
  constexpr float kPi = 3.14159265f;
  struct Case {
    Vector2 size;
    float radius;
    float drawnRadius;  // after clamping to half the shorter side
  } cases[] = {
      {{200, 100}, 20, 20},
      {{200, 100}, 80, 50},  // a pill
      {{60, 60}, 2, 2},
      {{300, 40}, 12, 12},
  };
  for (const Case& c : cases) {
    image->cornerRadius = c.radius;
    DrawList2D list = Draw(FrameAt(100, 200, c.size.x, c.size.y));
    const std::string what = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " r" + std::to_string(c.radius);
    // The covered area reaches half a pixel past the rounded edge, where the soft edge fades out.
    const float r = c.drawnRadius + 0.5f;
    // A rounded rectangle is its bounding box less (4 - pi) r² for the four corners. For 200 x 100
    // with radius 20 that is 201 x 101 - 0.858 x 20.5², about 19940. The 1% tolerance leaves room
    // for curves made of straight pieces.
    const float expected = (c.size.x + 1) * (c.size.y + 1) - (4 - kPi) * r * r;
    EXPECT_NEAR(Area(list), expected, 0.01f * expected) << what;
    EXPECT_FLOAT_EQ(AlphaAt(list, {100 + c.size.x / 2, 200 + c.size.y / 2}), 1) << what;
    // Along the middle of each side the edge is where the rectangle's is.
    EXPECT_FLOAT_EQ(AlphaAt(list, {100 + c.size.x / 2, 201}), 1) << what;
    EXPECT_FLOAT_EQ(AlphaAt(list, {101, 200 + c.size.y / 2}), 1) << what;
    // A pixel in from the square corner is outside the curve, once the curve is wider than it.
    if (c.drawnRadius >= 4) {
      // For a radius of 4 the curve's centre is 4 in from both sides, so this point is 3 x 1.414 =
      // 4.24 away from it, outside the curve. For a radius of 2 it is only 1.41 away and would be
      // inside, which is why that case is left out.
      EXPECT_EQ(AlphaAt(list, {101, 201}), 0) << what;
      EXPECT_EQ(AlphaAt(list, {99 + c.size.x, 199 + c.size.y}), 0) << what;
    }
    for (const Vertex2D& v : list.vertices) {
      // The slack covers the half pixel past the edge: on the narrowest shape, 60 wide, that is
      // 0.5 / 60 = 0.0083 of the texture.
      EXPECT_GE(v.uv.x, -0.01f) << what;
      EXPECT_LE(v.uv.x, 1.01f) << what;
    }
  }
}

TEST_F(UiDraw, ARoundedFillStaysInsideItsFilledPart) {
  image->cornerRadius = 10;
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  // At 0.05 the filled part is 10 pixels wide, narrower than two corners of radius 10, and must
  // still end at 10 plus the half pixel of soft edge.
  for (float amount : {0.05f, 0.3f, 1.0f}) {
    image->SetFillAmount(amount);
    DrawList2D list = Draw(FrameAt(0, 0, 200, 40));
    ASSERT_FALSE(list.vertices.empty()) << amount;
    float right = 0;
    for (const Vertex2D& v : list.vertices) right = std::max(right, v.position.x);
    EXPECT_NEAR(right, 200 * amount + 0.5f, 0.01f) << amount;
  }
  image->fillMethod = Image::FillMethod::Radial;  // a radial sweep keeps its square fan
  image->SetFillAmount(0.25f);
  // The corner radius is still 10, so exactly a quarter of 10000 shows that neither rounding nor a
  // soft edge is applied to the sweep.
  EXPECT_NEAR(Area(Draw(FrameAt(0, 0, 100, 100))), 2500, 0.5f);
}

TEST(UiDrawing, TrianglesNamingAVertexTheyDoNotHaveAreNotDrawn) {
  DrawList2D list;
  const std::vector<Vertex2D> three = {{{0, 0}, {0, 0}, Color::White}, {{10, 0}, {1, 0}, Color::White},
                                       {{0, 10}, {0, 1}, Color::White}};
  list.AddTriangles(three, {0, 1, 2});
  ASSERT_EQ(list.indices.size(), 3u);
  // One bad index refuses the whole call: the valid first triangle is dropped too, and no vertices
  // are left behind.
  list.AddTriangles(three, {0, 1, 2, 0, 2, 3});  // 3 is past the three given
  EXPECT_EQ(list.indices.size(), 3u);
  EXPECT_EQ(list.vertices.size(), 3u);
  list.AddTriangles(three, {2, 1, 0});  // a second shape counts from its own first vertex
  ASSERT_EQ(list.indices.size(), 6u);
  // The second shape's vertices start at 3, so its index 2 is stored as 3 + 2 = 5. Both shapes
  // then share one command of 6 indices.
  EXPECT_EQ(list.indices[3], 5u);
  EXPECT_EQ(list.commands.back().indexCount, 6u);
}

TEST(UiText, TheBoldFaceOfAFontNameKeepsItsFolderAndKind) {
  // The suffix goes before the extension when there is one and at the end of a bare name. A name
  // that is already bold comes back unchanged, so asking twice does no harm.
  struct Case {
    const char* name;
    const char* bold;
  } cases[] = {
      {"DejaVuSans", "DejaVuSans-Bold"},
      {"DejaVuSans-Bold", "DejaVuSans-Bold"},
      {"/fonts/Face.ttf", "/fonts/Face-Bold.ttf"},
      {"/fonts/opentype/Face.otf", "/fonts/opentype/Face-Bold.otf"},
      {"/fonts/opentype/Face-Bold.otf", "/fonts/opentype/Face-Bold.otf"},
  };
  for (const Case& c : cases) EXPECT_EQ(FontLibrary::BoldOf(c.name), c.bold) << c.name;
}

// The font atlas: every size of a font packs onto a few shared coverage pages, a full atlas gives
// back the size drawn longest ago (never one drawn this frame), and glyphs baked again come back
// with the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

using namespace engine;

namespace {

const bool kFontPresent =
    std::filesystem::exists(std::string(FontLibrary::kDefaultFolder) + "/" + FontLibrary::kDefaultFont + ".ttf");

const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

struct Rect {
  TextureId page;
  int x0, y0, x1, y1;
};

Rect RectOf(const Font::Glyph& g, int side) {
  return {g.texture, static_cast<int>(std::lround(g.uv0.x * side)), static_cast<int>(std::lround(g.uv0.y * side)),
          static_cast<int>(std::lround(g.uv1.x * side)), static_cast<int>(std::lround(g.uv1.y * side))};
}

// The glyph's coverage as it sits on its page now.
std::vector<uint8_t> PixelsOf(const Font::Glyph& g) {
  const Image2D* img = Engine::Current().System<TextureLibrary>().Get(g.texture);
  const Rect r = RectOf(g, img->width);
  std::vector<uint8_t> out;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) out.push_back(img->rgba[static_cast<size_t>(y) * img->width + x]);
  return out;
}

// Glyphs of one size and the pixels they had when handed out.
struct Asked {
  int size;
  uint32_t cp;
  Font::Glyph glyph;
  std::vector<uint8_t> pixels;
};

std::vector<Asked> AskAll(Font& font, int size) {
  std::vector<Asked> out;
  for (char c : kChars) {
    const Font::Glyph g = font.GlyphAt(size, static_cast<uint32_t>(c));
    out.push_back({size, static_cast<uint32_t>(c), g, PixelsOf(g)});
  }
  return out;
}

// No two glyph boxes share a pixel, padding included.
void ExpectApart(const std::vector<Asked>& glyphs, int side) {
  for (size_t i = 0; i < glyphs.size(); ++i)
    for (size_t j = i + 1; j < glyphs.size(); ++j) {
      if (glyphs[i].glyph.texture == 0 || glyphs[j].glyph.texture == 0) continue;  // not drawn
      const Rect a = RectOf(glyphs[i].glyph, side), b = RectOf(glyphs[j].glyph, side);
      const bool apart = a.page != b.page || a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
      EXPECT_TRUE(apart) << glyphs[i].size << "px '" << static_cast<char>(glyphs[i].cp) << "' and "
                         << glyphs[j].size << "px '" << static_cast<char>(glyphs[j].cp) << "'";
    }
}

class FontAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kFontPresent) GTEST_SKIP() << "DejaVuSans is not installed";
    font_ = FontLibrary::Current().Get("DejaVuSans");
    ASSERT_NE(font_, nullptr);
  }
  test::Harness h;
  Font* font_ = nullptr;
};

}  // namespace

TEST(FontBakeSize, SmallSizesBakeAsTheyAreLargeOnesOnASteppedLadder) {
  const struct {
    int asked, baked;
  } kCases[] = {{0, 1}, {1, 1}, {13, 13}, {42, 42}, {64, 64}, {65, 64}, {68, 72}, {96, 96},
                {99, 96}, {100, 104}, {104, 104}, {130, 128}, {200, 208}, {256, 256}, {300, 256}, {900, 256}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Font::BakeSize(c.asked), c.baked) << c.asked;
    if (c.asked <= Font::kLargestBakeSize)
      EXPECT_LE(std::abs(Font::BakeSize(c.asked) - std::max(c.asked, 1)), std::max(1, c.asked * 6 / 100)) << c.asked;
  }
}

TEST_F(FontAtlas, EverySizeSharesTheSamePagesWithoutOverlap) {
  std::vector<Asked> all;
  for (int size = 10; size <= 40; size += 2) {
    std::vector<Asked> some = AskAll(*font_, size);
    all.insert(all.end(), some.begin(), some.end());
  }
  const Font::AtlasStats stats = font_->atlasStats();
  EXPECT_LE(stats.pages, 3) << "sixteen label sizes share a few pages";
  EXPECT_EQ(stats.bytes, stats.pages * 512u * 512u);
  EXPECT_EQ(stats.sizes, 16);
  const Image2D* page = Engine::Current().System<TextureLibrary>().Get(all[0].glyph.texture);
  EXPECT_EQ(page->format, PixelFormat::Coverage8);
  EXPECT_EQ(page->rgba.size(), 512u * 512u);
  ExpectApart(all, 512);
  // Later glyphs did not paint over earlier ones, and every glyph shows ink.
  for (const Asked& a : all) {
    EXPECT_EQ(PixelsOf(a.glyph), a.pixels) << a.size << " " << static_cast<char>(a.cp);
    EXPECT_TRUE(std::any_of(a.pixels.begin(), a.pixels.end(), [](uint8_t v) { return v > 128; }));
  }
}

TEST_F(FontAtlas, AFullAtlasGivesBackTheSizeDrawnLongestAgoAndBakesItAgainTheSame) {
  font_->SetAtlasLimits({256, 2});
  const std::vector<Asked> first = AskAll(*font_, 40);
  h.Frames(1);
  std::vector<int> sizes;
  int size = 41;
  // New sizes, one a frame, until the pages are full and the 40 has to go.
  while (font_->HasBaked(40) && size < 64) {
    AskAll(*font_, size);
    sizes.push_back(size++);
    ASSERT_LE(font_->atlasStats().pages, 2);
    h.Frames(1);
  }
  EXPECT_FALSE(font_->HasBaked(40));
  EXPECT_TRUE(font_->HasBaked(sizes.back()));
  EXPECT_GT(font_->atlasStats().generation, 0u);
  EXPECT_FALSE(log::Contains("atlas", LogLevel::Warning));

  // Asked for again, the 40 comes back with the same pixels, wherever it now sits, and apart from
  // what is on the pages now.
  const std::vector<Asked> again = AskAll(*font_, 40);
  const std::vector<Asked> latest = AskAll(*font_, sizes.back());
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].pixels, first[i].pixels) << static_cast<char>(first[i].cp);
    EXPECT_EQ(again[i].glyph.advance, first[i].glyph.advance);
  }
  std::vector<Asked> both = again;
  both.insert(both.end(), latest.begin(), latest.end());
  ExpectApart(both, 256);
  for (const Asked& a : latest) EXPECT_EQ(PixelsOf(a.glyph), a.pixels);
}

TEST_F(FontAtlas, SizesDrawnThisFrameStayPutEvenPastTheCap) {
  font_->SetAtlasLimits({256, 1});
  std::vector<Asked> frame;
  for (int size = 30; size <= 44; size += 2) {
    std::vector<Asked> some = AskAll(*font_, size);
    frame.insert(frame.end(), some.begin(), some.end());
  }
  // All of it was asked for in one frame: nothing was given back, the atlas grew (twice its cap
  // at most) and said so, and every glyph handed out still shows what it showed.
  const Font::AtlasStats stats = font_->atlasStats();
  EXPECT_EQ(stats.generation, 1u) << "only the change of limits";
  EXPECT_EQ(stats.pages, 2);
  EXPECT_TRUE(log::Contains("atlas pages hold", LogLevel::Warning));
  size_t drawn = 0;
  for (const Asked& a : frame) {
    if (a.glyph.texture == 0) continue;
    ++drawn;
    EXPECT_EQ(PixelsOf(a.glyph), a.pixels) << a.size << " " << static_cast<char>(a.cp);
  }
  EXPECT_GT(drawn, kChars.size() * 2);
  ExpectApart(frame, 256);
  // The next frame, old sizes make room again and the atlas stays at what it has.
  h.Frames(1);
  AskAll(*font_, 50);
  EXPECT_EQ(font_->atlasStats().pages, 2);
  EXPECT_GT(font_->atlasStats().generation, 1u);
}

TEST_F(FontAtlas, LargeSizesAreDrawnScaledFromTheirBakeSize) {
  const Font::Glyph baked = font_->GlyphAt(104, 'W');
  const Font::Glyph asked = font_->GlyphAt(100, 'W');
  const float k = 100.0f / 104.0f;
  EXPECT_EQ(asked.texture, baked.texture);
  EXPECT_EQ(asked.uv0, baked.uv0);
  EXPECT_EQ(asked.uv1, baked.uv1);
  EXPECT_NEAR(asked.x1 - asked.x0, (baked.x1 - baked.x0) * k, 1e-3);
  EXPECT_NEAR(asked.y1 - asked.y0, (baked.y1 - baked.y0) * k, 1e-3);
  // The advance is the font's own at 100 pixels, not a rounded one scaled.
  EXPECT_NEAR(asked.advance, baked.advance * k, 1e-3);
  EXPECT_EQ(font_->atlasStats().sizes, 1);
  // Past the largest bake size, text is drawn scaled up from it.
  const Font::Glyph huge = font_->GlyphAt(512, 'W'), largest = font_->GlyphAt(256, 'W');
  EXPECT_EQ(huge.uv0, largest.uv0);
  EXPECT_NEAR(huge.x1 - huge.x0, (largest.x1 - largest.x0) * 2, 1e-3);
  EXPECT_GT(huge.texture, 0u);
  EXPECT_FALSE(log::Contains("atlas", LogLevel::Warning));
}

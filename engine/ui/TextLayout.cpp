/*
 * Lays out UI text in stages: ParseRichText decodes UTF-8 and resolves tags into styled
 * characters, then LayOutText gives each a font, pixel size and advance, splits them into lines
 * and places the glyphs. Lines are index ranges into one item array, so a break moves indices and
 * copies no characters. Alignment needs the finished widths and total height, hence the glyphs
 * come out in a last pass. MeasureTextInk runs the same layout through LayoutInputOf and repeats
 * its alignment arithmetic, so the two have to change together.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// One code point from UTF-8; a broken sequence reads as U+FFFD and moves on by one byte.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
  // start a sequence.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: C3 A9 has extra = 1, so 0xC3 & 0x1F = 3, and (3 << 6)
  // | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts a value with or without matching quotes. Names match in lower case only, and out stays
// untouched on failure.
bool ParseColor(std::string_view v, Color& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    int d[8];
    // Reading stops at eight digits to stay inside d; a longer value matches none of the lengths
    // below and is refused.
    for (size_t k = 0; k < v.size() && k < 8; ++k)
      if ((d[k] = HexDigit(v[k])) < 0) return false;
    if (v.size() == 3 || v.size() == 4) {
      // A single digit spans 0 to 15, so #f80 gives 1, 0.533, 0, the same as #ff8800 through the
      // two-digit branch.
      out = {d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, v.size() == 4 ? d[3] / 15.0f : 1.0f};
      return true;
    }
    if (v.size() == 6 || v.size() == 8) {
      auto byte = [&](int k) { return (d[2 * k] * 16 + d[2 * k + 1]) / 255.0f; };
      out = {byte(0), byte(1), byte(2), v.size() == 8 ? byte(3) : 1.0f};
      return true;
    }
    return false;
  }
  static const struct {
    const char* name;
    Color color;
  } kNamed[] = {{"black", Color::Black},
                {"white", Color::White},
                {"red", Color::Red},
                {"green", {0, 0.5f, 0, 1}},
                {"lime", Color::Green},
                {"blue", Color::Blue},
                {"yellow", {1, 1, 0, 1}},
                {"cyan", Color::Cyan},
                {"aqua", Color::Cyan},
                {"magenta", Color::Magenta},
                {"grey", Color::Gray},
                {"gray", Color::Gray},
                {"orange", {1, 0.65f, 0, 1}},
                {"purple", {0.5f, 0, 0.5f, 1}},
                {"brown", {0.65f, 0.16f, 0.16f, 1}},
                {"navy", {0, 0, 0.5f, 1}},
                {"silver", {0.75f, 0.75f, 0.75f, 1}}};
  for (const auto& n : kNamed)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

bool ParseSize(std::string_view v, float& out) {
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The whole value must be a number, so "35px" gives 35 but "35x" fails. Writing the test as !(f
  // > 0) refuses NaN along with zero and negatives.
  if (ec != std::errc() || end != v.data() + v.size() || !(f > 0)) return false;
  out = f;
  return true;
}

}  // namespace

namespace {
// The first entry of sizes and colors is the text's own style and is never popped, so back() is
// valid even after surplus closing tags. bold counts nesting: in <b><b>x</b>y the y is still bold.
struct TagState {
  std::vector<float> sizes;
  std::vector<Color> colors;
  int bold = 0;
};

// Applies a tag's effect; false if it is not a tag we read (it is then shown as text).
bool ApplyTag(std::string_view tag, TagState& st) {
  // Names must match exactly. A size or color tag with an unreadable value falls through the chain
  // to the final return and so shows as text.
  float size = 0;
  Color color;
  if (tag == "b") {
    ++st.bold;
  } else if (tag == "/b") {
    st.bold = std::max(0, st.bold - 1);
  } else if (tag == "i" || tag == "/i") {
    // No italic face is shipped: read and ignored.
  } else if (tag.substr(0, 5) == "size=" && ParseSize(tag.substr(5), size)) {
    st.sizes.push_back(size);
  } else if (tag == "/size") {
    if (st.sizes.size() > 1) st.sizes.pop_back();
  } else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), color)) {
    st.colors.push_back(color);
  } else if (tag == "/color") {
    if (st.colors.size() > 1) st.colors.pop_back();
  } else {
    return false;
  }
  return true;
}
}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, bool richText, float size, Color color) {
  std::vector<StyledChar> out;
  // Every code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  TagState st{{size}, {color}, 0};
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      // When a tag is refused only its '<' becomes text and scanning resumes right after it. In "a
      // < b <b>c" the first try reads " b <b" and fails, yet the real <b> is still found later.
      if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), st)) {
        i = close + 1;
        continue;
      }
    }
    const uint32_t cp = DecodeUtf8(text, i);
    // Dropping carriage returns makes CR LF count as one line break.
    if (cp == '\r') continue;
    out.push_back({cp, st.sizes.back(), st.colors.back(), st.bold > 0});
  }
  return out;
}

namespace {
struct Item {
  StyledChar c;
  Font* font = nullptr;
  int px = 0;
  float advance = 0;
  float x = 0;  // pen within its line
};

// The newline or space that ended a line lies outside its range, so it yields no glyph.
struct Line {
  size_t begin = 0, end = 0;  // items [begin, end)
  float width = 0, ascent = 0, descent = 0, gap = 0, top = 0, left = 0;
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Kerning pairs are looked up within one face at one size, so a change of either between
// neighbours gives none.
float Kern(const Item& a, const Item& b) {
  return a.font == b.font && a.px == b.px ? a.font->Kerning(a.px, a.c.codepoint, b.c.codepoint) : 0.0f;
}

// Places the items of a line from x = 0; returns the width without trailing spaces.
float PlaceLine(std::vector<Item>& items, size_t begin, size_t end) {
  // Trailing spaces still get a position, but leaving them out of the width keeps centred and
  // right-aligned lines flush with their visible end.
  float x = 0, width = 0;
  for (size_t k = begin; k < end; ++k) {
    if (k > begin) x += Kern(items[k - 1], items[k]);
    items[k].x = x;
    x += items[k].advance;
    if (!IsSpace(items[k].c.codepoint)) width = x;
  }
  return width;
}
}  // namespace

TextLayoutResult LayOutText(FontLibrary& fonts, const TextLayoutInput& in) {
  TextLayoutResult result;
  const std::vector<StyledChar> chars = ParseRichText(in.text, in.richText, in.fontSize, in.color);
  Font* regular = fonts.Get(in.font);
  if (!regular) {
    result.fontMissing = true;
    return result;
  }
  Font* boldFace = nullptr;
  const auto pixelSize = [&](float units) {
    return std::clamp(static_cast<int>(std::lround(units * in.pixelsPerUnit)), 1, Font::kLargestPixelSize);
  };

  std::vector<Item> items;
  items.reserve(chars.size());
  for (const StyledChar& c : chars) {
    Item it;
    it.c = c;
    it.font = regular;
    if (c.bold) {
      // The bold face is fetched only once bold text turns up; if there is none, the regular face
      // stands in.
      if (!boldFace) boldFace = fonts.Get(FontLibrary::BoldOf(in.font));
      if (boldFace) it.font = boldFace;
    }
    it.px = pixelSize(c.size);
    // A newline keeps a zero advance, and a tab is as wide as one space.
    if (c.codepoint != '\n')
      it.advance = it.font->GlyphAt(it.px, c.codepoint == '\t' ? ' ' : c.codepoint).advance;
    items.push_back(it);
  }

  // Line breaks.
  std::vector<Line> lines;
  const bool wrap = in.wrap && in.width > 0;
  // SIZE_MAX means that the current line has no space to break at yet.
  size_t start = 0, lastSpace = SIZE_MAX;
  float x = 0;
  // next is where the following line starts: one past end when a newline or space is swallowed,
  // equal to end when a word is split.
  auto closeLine = [&](size_t end, size_t next) {
    lines.push_back({start, end});
    start = next;
    lastSpace = SIZE_MAX;
    x = 0;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const uint32_t cp = items[i].c.codepoint;
    if (cp == '\n') {
      closeLine(i, i + 1);
      continue;
    }
    float w = items[i].advance + (i > start ? Kern(items[i - 1], items[i]) : 0.0f);
    // Spaces may hang over the edge without causing a break. Requiring i > start puts at least one
    // item on each wrapped line, however narrow the rectangle.
    if (wrap && i > start && !IsSpace(cp) && x + w > in.width) {
      if (lastSpace != SIZE_MAX) {
        // The word so far moves down to the new line.
        closeLine(lastSpace, lastSpace + 1);
        // The carried word is measured again from zero. With width 100 and advances of 30, "a bcd"
        // overflows at c (90 + 30): the line ends at the space, b moves to x = 0, and c continues
        // from x = 30.
        PlaceLine(items, start, i);
        if (i > start) x = items[i - 1].x + items[i - 1].advance;
      } else {
        closeLine(i, i);
        result.brokeWord = true;
      }
      // The item may now open its line, in which case the kerning against its old neighbour no
      // longer applies.
      w = items[i].advance + (i > start ? Kern(items[i - 1], items[i]) : 0.0f);
    }
    if (IsSpace(cp)) lastSpace = i;
    x += w;
  }
  // The last line is added even when empty, so a final newline, or an empty string, still gives a
  // line with height.
  lines.push_back({start, items.size()});

  // Line metrics and positions.
  const Font::Metrics base = regular->MetricsAt(pixelSize(in.fontSize));
  float total = 0;
  for (Line& l : lines) {
    l.width = PlaceLine(items, l.begin, l.end);
    for (size_t k = l.begin; k < l.end; ++k) {
      const Font::Metrics m = items[k].font->MetricsAt(items[k].px);
      // The tallest font on the line sets its height, so a mixed-size line makes room for its
      // largest text.
      l.ascent = std::max(l.ascent, m.ascent);
      l.descent = std::max(l.descent, m.descent);
      l.gap = std::max(l.gap, m.lineGap);
    }
    // A blank line has no items to measure and takes the base font's height instead.
    if (l.begin == l.end) {
      l.ascent = base.ascent;
      l.descent = base.descent;
      l.gap = base.lineGap;
    }
    l.top = total;
    total += (l.ascent + l.descent + l.gap) * in.lineSpacing;
    result.extent.x = std::max(result.extent.x, l.width);
  }
  result.extent.y = total;
  result.lineCount = static_cast<int>(lines.size());

  const int a = static_cast<int>(in.alignment);
  // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving column 2 and row
  // 1.
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  // Text taller than the rectangle gets a negative offset: a total of 60 in a height of 40 starts
  // at -10 and runs over equally on both sides when centred.
  const float offsetY = row == 0 ? 0 : row == 1 ? (in.height - total) * 0.5f : in.height - total;
  for (const Line& l : lines) {
    const float left = column == 0 ? 0 : column == 1 ? (in.width - l.width) * 0.5f : in.width - l.width;
    const float baseline = offsetY + l.top + l.ascent;
    for (size_t k = l.begin; k < l.end; ++k) {
      const Item& it = items[k];
      result.glyphs.push_back({it.font,
                               it.px,
                               it.c.codepoint == '\t' ? ' ' : it.c.codepoint,
                               {left + it.x, baseline},
                               it.c.color});
    }
  }
  return result;
}

// The result's text is a view into the component's string, so it must be used before that string
// changes or goes away. Width and height are already in pixels here, while fontSize stays in
// canvas units and is scaled during layout.
TextLayoutInput LayoutInputOf(const Text& text, const UiFrame& frame) {
  const float ppu = frame.toScreen.UniformScale();
  TextLayoutInput in;
  in.text = text.text();
  in.richText = text.richText;
  in.fontSize = static_cast<float>(text.fontSize);
  in.color = text.color;
  in.font = text.font;
  in.pixelsPerUnit = ppu;
  in.width = frame.Size().x * ppu;
  in.height = frame.Size().y * ppu;
  in.alignment = text.alignment;
  in.wrap = text.wrap;
  in.lineSpacing = text.lineSpacing;
  return in;
}

TextInk MeasureTextInk(FontLibrary& fonts, const Text& text, const UiFrame& frame) {
  TextInk ink;
  if (text.text().empty() || text.color.a <= 0) return ink;
  const float ppu = frame.toScreen.UniformScale();
  if (!(ppu > 0)) return ink;
  const TextLayoutResult layout = LayOutText(fonts, LayoutInputOf(text, frame));
  ink.brokeWord = layout.brokeWord;
  // Glyph boxes in the rectangle's pixels (y down from its top-left), then onto the screen.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const PlacedGlyph& pg : layout.glyphs) {
    const Font::Glyph g = pg.font->GlyphAt(pg.pixelSize, pg.codepoint);
    if (g.texture == 0 || g.x1 <= g.x0 || g.y1 <= g.y0) continue;
    const float gx0 = pg.pen.x + g.x0, gx1 = pg.pen.x + g.x1, gy0 = pg.pen.y + g.y0, gy1 = pg.pen.y + g.y1;
    // The first box seeds the bounds; merging it with the zero initial values would pull in the
    // rectangle's top-left corner.
    if (!ink.any) {
      x0 = gx0, x1 = gx1, y0 = gy0, y1 = gy1;
      ink.any = true;
    } else {
      x0 = std::min(x0, gx0), x1 = std::max(x1, gx1), y0 = std::min(y0, gy0), y1 = std::max(y1, gy1);
    }
  }
  if (!ink.any) return ink;
  // The lines, placed as LayOutText aligns them.
  const int a = static_cast<int>(text.alignment);
  const int column = a % 3, row = a / 3;
  const TextLayoutInput in = LayoutInputOf(text, frame);
  const float width = layout.extent.x, height = layout.extent.y;
  const float left = column == 0 ? 0 : column == 1 ? (in.width - width) * 0.5f : in.width - width;
  const float top = row == 0 ? 0 : row == 1 ? (in.height - height) * 0.5f : in.height - height;
  // The union keeps glyph parts that reach outside the line box, such as overhanging strokes.
  x0 = std::min(x0, left), x1 = std::max(x1, left + width), y0 = std::min(y0, top), y1 = std::max(y1, top + height);
  // Layout pixels go back to frame units and y flips: at 2 pixels per unit, y = 10 lies 5 units
  // below frame.max.y.
  const auto toScreen = [&](float x, float y) { return frame.toScreen({frame.min.x + x / ppu, frame.max.y - y / ppu}); };
  const Vector2 corners[4] = {toScreen(x0, y0), toScreen(x1, y0), toScreen(x1, y1), toScreen(x0, y1)};
  ink.min = ink.max = corners[0];
  for (const Vector2& c : corners) {
    ink.min = glm::min(ink.min, c);
    ink.max = glm::max(ink.max, c);
  }
  return ink;
}

}  // namespace engine

// Turns a Text's string into glyphs placed in its rectangle: reads the rich-text tags, breaks
// lines (at spaces first, inside a word only when the word alone is too wide) and aligns them.
// Works in pixels; the caller maps the result onto the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Font;
class FontLibrary;

struct StyledChar {
  uint32_t codepoint = 0;
  float size = 14;  // canvas units
  Color color = Color::Black;
  bool bold = false;
};

// Reads <b>, <i>, <size=N>, <color=#rrggbb[aa]|#rgb|name> and their closing tags; anything
// else is text. Without rich text every character is text.
std::vector<StyledChar> ParseRichText(std::string_view text, bool richText, float size, Color color);

struct TextLayoutInput {
  std::string_view text;
  bool richText = true;
  float fontSize = 14;  // canvas units
  Color color = Color::Black;
  std::string font = "DejaVuSans";
  float pixelsPerUnit = 1;
  float width = 0, height = 0;  // the rectangle, pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  Font* font = nullptr;
  int pixelSize = 0;
  uint32_t codepoint = 0;
  Vector2 pen{0, 0};  // on the baseline, pixels from the rectangle's top-left, y down
  Color color;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible and blank ones, in reading order
  int lineCount = 0;
  Vector2 extent{0, 0};  // widest line and total height, pixels
  bool fontMissing = false;
  bool brokeWord = false;  // a word alone was wider than the rectangle and was broken inside
};

TextLayoutResult LayOutText(FontLibrary& fonts, const TextLayoutInput& in);

struct UiFrame;

// How a Text lays out in its frame, as it is drawn: the frame's pixels per unit and size.
TextLayoutInput LayoutInputOf(const Text& text, const UiFrame& frame);

// The room a Text takes on the screen: the box around its laid-out lines (each as wide as its
// glyphs run and as tall as the font's ascent and descent, so "10" takes the room a "g" would)
// and its drawn glyphs, in screen pixels from the top-left (the bounding box when the frame is
// turned). Nothing when nothing would be drawn.
struct TextInk {
  bool any = false;
  Vector2 min{0, 0}, max{0, 0};
  bool brokeWord = false;
};
TextInk MeasureTextInk(FontLibrary& fonts, const Text& text, const UiFrame& frame);

}  // namespace engine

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
};

TextLayoutResult LayOutText(FontLibrary& fonts, const TextLayoutInput& in);

}  // namespace engine

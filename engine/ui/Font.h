// A TrueType font read from a file, with its glyphs baked on demand into atlas pages of the
// engine context's TextureLibrary, one set of pages per pixel size ("font:DejaVuSans:24:0").
// Pages never change size once made, so texture coordinates handed out stay valid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Font {
 public:
  // Pixels at one pixel size. The box is relative to the pen on the baseline, y down.
  struct Glyph {
    TextureId texture = 0;  // 0: nothing to draw (a space)
    Vector2 uv0{0, 0}, uv1{0, 0};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;
  };
  struct Metrics {
    float ascent = 0;   // above the baseline, positive
    float descent = 0;  // below it, positive
    float lineGap = 0;
  };

  // Null if the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(std::string name, const std::string& path);
  ~Font();

  const std::string& name() const;
  Metrics MetricsAt(int pixelSize);
  // Bakes the glyph into the size's atlas the first time; a character the font lacks shows as '?'.
  const Glyph& GlyphAt(int pixelSize, uint32_t codepoint);
  float Kerning(int pixelSize, uint32_t left, uint32_t right);
  // Atlas pages made so far for a size.
  int PageCount(int pixelSize) const;

  static constexpr int kLargestPixelSize = 512;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

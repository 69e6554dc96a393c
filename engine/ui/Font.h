// A TrueType font read from a file, with its glyphs baked on demand into a few coverage pages of
// the engine context's TextureLibrary ("font:DejaVuSans:0"), shared by every pixel size. Each
// size packs its glyphs on shelves (rows) of its own; when the pages are full, the size drawn
// longest ago gives its shelves back and is baked again when it is next asked for. A size asked
// for in the current frame is never given back, so texture coordinates hold for the frame they
// were handed out in: ask again every frame rather than keeping them. Large sizes are baked on a
// coarser step and drawn scaled, so a pulsing title costs two or three sizes, not one a frame.
#pragma once

#include <cstddef>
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
  struct AtlasLimits {
    int pageSide = 512;  // coverage pages, one byte a pixel; a line of the largest bake size fits
    int maxPages = 8;    // pages the atlas grows to before it gives old sizes back
  };
  struct AtlasStats {
    int pages = 0;
    size_t bytes = 0;         // of the pages' pixels
    int sizes = 0;            // bake sizes with glyphs on the pages
    uint64_t generation = 0;  // bumped whenever glyphs leave the pages
  };

  // Null if the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(std::string name, const std::string& path);
  ~Font();

  const std::string& name() const;
  Metrics MetricsAt(int pixelSize);
  // The glyph at a pixel size, baked the first time; a character the font lacks shows as '?'.
  Glyph GlyphAt(int pixelSize, uint32_t codepoint);
  float Kerning(int pixelSize, uint32_t left, uint32_t right);
  // Whether the font has a glyph of its own for the character (GlyphAt shows '?' otherwise).
  bool HasGlyph(uint32_t codepoint) const;

  // The size glyphs of `pixelSize` are baked at: the size itself up to 64 pixels, then steps of
  // 8 and 16 pixels (at most 6 % off, drawn scaled), and nothing above kLargestBakeSize (larger
  // text is drawn scaled up from it).
  static int BakeSize(int pixelSize);
  // Whether the glyphs of pixelSize's bake size are on the pages now.
  bool HasBaked(int pixelSize) const;
  AtlasStats atlasStats() const;
  // Drops every baked glyph and packs on pages of the new shape from then on.
  void SetAtlasLimits(AtlasLimits limits);

  static constexpr int kLargestPixelSize = 512;
  static constexpr int kLargestBakeSize = 256;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so filtering never bleeds

int PageSide(int pixelSize) {
  // Room for the Latin-1 set on one page at most sizes, without a megabyte per tiny label.
  int side = 256;
  while (side < pixelSize * 10 && side < 2048) side *= 2;
  return side;
}

struct Page {
  TextureId texture = 0;
  int side = 0;
  int penX = kPadding, penY = kPadding, rowHeight = 0;
};

struct SizeCache {
  float scale = 0;
  Font::Metrics metrics;
  std::vector<Page> pages;
  std::unordered_map<uint32_t, Font::Glyph> glyphs;
};
}  // namespace

struct Font::Impl {
  std::string name;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  std::map<int, SizeCache> sizes;
  bool warnedFull = false;

  SizeCache& Size(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) return it->second;
    SizeCache& c = sizes[pixelSize];
    c.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    c.metrics = {ascent * c.scale, -descent * c.scale, gap * c.scale};
    return c;
  }

  // Finds room for a w x h bitmap; false if it cannot fit on any page of this size.
  bool Place(SizeCache& c, int pixelSize, int w, int h, Page*& page, int& x, int& y) {
    const int side = PageSide(pixelSize);
    if (w + 2 * kPadding > side || h + 2 * kPadding > side) return false;
    if (!c.pages.empty()) {
      Page& p = c.pages.back();
      if (p.penX + w + kPadding > p.side) {
        p.penX = kPadding;
        p.penY += p.rowHeight + kPadding;
        p.rowHeight = 0;
      }
      if (p.penY + h + kPadding <= p.side) {
        page = &p;
        x = p.penX;
        y = p.penY;
        p.penX += w + kPadding;
        p.rowHeight = std::max(p.rowHeight, h);
        return true;
      }
    }
    Page p;
    p.side = side;
    const std::string texName =
        "font:" + name + ":" + std::to_string(pixelSize) + ":" + std::to_string(c.pages.size());
    p.texture = Engine::Current().System<TextureLibrary>().Set(
        texName, side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0));
    c.pages.push_back(p);
    return Place(c, pixelSize, w, h, page, x, y);
  }

  Font::Glyph Bake(SizeCache& c, int pixelSize, uint32_t codepoint) {
    const int cp = static_cast<int>(codepoint);
    Font::Glyph g;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &lsb);
    g.advance = advance * c.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, cp, c.scale, c.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;  // blank

    Page* page = nullptr;
    int px = 0, py = 0;
    if (!Place(c, pixelSize, w, h, page, px, py)) {
      if (!warnedFull)
        log::Warning("Font '", name, "': a glyph of size ", pixelSize, " does not fit an atlas page");
      warnedFull = true;
      return g;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&info, coverage.data(), w, h, w, c.scale, c.scale, cp);
    Image2D* img = Engine::Current().System<TextureLibrary>().GetMutable(page->texture);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        uint8_t* out = &img->rgba[(static_cast<size_t>(py + row) * img->width + px + col) * 4];
        out[0] = out[1] = out[2] = 255;
        out[3] = coverage[static_cast<size_t>(row) * w + col];
      }
    ++img->version;

    const float side = static_cast<float>(page->side);
    g.texture = page->texture;
    g.uv0 = {px / side, py / side};
    g.uv1 = {(px + w) / side, (py + h) / side};
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    g.x1 = static_cast<float>(x1);
    g.y1 = static_cast<float>(y1);
    return g;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(std::string name, const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->name = std::move(name);
  impl->data.assign(bytes.begin(), bytes.end());
  if (impl->data.empty()) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::name() const { return impl_->name; }

Font::Metrics Font::MetricsAt(int pixelSize) { return impl_->Size(pixelSize).metrics; }

const Font::Glyph& Font::GlyphAt(int pixelSize, uint32_t codepoint) {
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  SizeCache& c = impl_->Size(pixelSize);
  auto it = c.glyphs.find(codepoint);
  if (it != c.glyphs.end()) return it->second;
  if (codepoint != '?' && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) == 0) {
    Glyph fallback = GlyphAt(pixelSize, '?');
    return c.glyphs.emplace(codepoint, fallback).first->second;
  }
  Glyph g = impl_->Bake(c, pixelSize, codepoint);
  return c.glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(int pixelSize, uint32_t left, uint32_t right) {
  SizeCache& c = impl_->Size(pixelSize);
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
         c.scale;
}

int Font::PageCount(int pixelSize) const {
  auto it = impl_->sizes.find(std::clamp(pixelSize, 1, kLargestPixelSize));
  return it == impl_->sizes.end() ? 0 : static_cast<int>(it->second.pages.size());
}

}  // namespace engine

#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so filtering never bleeds

// A band of rows across one page that holds glyphs of one bake size, or nothing (owner 0).
struct Shelf {
  int page = 0, y = 0, height = 0;  // rows [y, y + height), the last kPadding of them empty
  int owner = 0;
  int penX = kPadding;
};

struct Baked {
  TextureId texture = 0;
  Vector2 uv0{0, 0}, uv1{0, 0};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // at the bake size
  int advance = 0;                     // font units, of the glyph shown
};

struct SizeCache {
  float scale = 0;
  int shelfRows = 0;  // what a shelf of this size is made with: a line's height
  uint64_t lastUsed = 0;
  std::unordered_map<uint32_t, Baked> glyphs;
};

uint64_t Now() {
  Engine* e = Engine::TryCurrent();
  return e ? e->clock().frameCount : 0;
}
}  // namespace

struct Font::Impl {
  std::string name;
  std::string data;  // the file; stb_truetype reads it in place
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units

  AtlasLimits limits;
  std::vector<TextureId> pages;
  std::vector<int> pageTop;    // per page: the first row no shelf holds yet
  std::vector<Shelf> shelves;  // by page, then y
  std::map<int, SizeCache> sizes;  // by bake size
  uint64_t generation = 0;
  bool warnedTooBig = false, warnedOverCap = false;

  float ScaleAt(int pixelSize) { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }

  SizeCache& Size(int bake) {
    auto it = sizes.find(bake);
    if (it != sizes.end()) return it->second;
    SizeCache& c = sizes[bake];
    c.scale = ScaleAt(bake);
    c.shelfRows = static_cast<int>(std::ceil(ascent * c.scale) + std::ceil(-descent * c.scale)) + 1;
    return c;
  }

  TextureLibrary& Library() { return Engine::Current().System<TextureLibrary>(); }
  std::string PageName(size_t index) const { return "font:" + name + ":" + std::to_string(index); }

  void AddPage() {
    const int side = limits.pageSide;
    pages.push_back(Library().Set(PageName(pages.size()), side, side,
                                  std::vector<uint8_t>(static_cast<size_t>(side) * side, 0),
                                  PixelFormat::Coverage8));
    pageTop.push_back(kPadding);
  }

  Shelf& Insert(Shelf s) {
    auto at = std::lower_bound(shelves.begin(), shelves.end(), s, [](const Shelf& a, const Shelf& b) {
      return a.page != b.page ? a.page < b.page : a.y < b.y;
    });
    return *shelves.insert(at, s);
  }

  // A spot for a w x h bitmap of the size on what the pages have free now.
  bool TryPlace(int bake, const SizeCache& c, int w, int h, int& page, int& x, int& y) {
    const int side = limits.pageSide;
    Shelf* shelf = nullptr;
    for (Shelf& s : shelves)
      if (s.owner == bake && s.height >= h + kPadding && s.penX + w + kPadding <= side) {
        shelf = &s;
        break;
      }
    const int rows = std::max(h, c.shelfRows) + kPadding;
    if (!shelf) {
      // The tightest shelf another size gave back, cut to what this size needs.
      Shelf* best = nullptr;
      for (Shelf& s : shelves)
        if (s.owner == 0 && s.height >= rows && (!best || s.height < best->height)) best = &s;
      if (best) {
        const Shelf rest{best->page, best->y + rows, best->height - rows, 0, kPadding};
        best->height = rows;
        best->owner = bake;
        best->penX = kPadding;
        const Shelf taken = *best;
        if (rest.height > 0) Insert(rest);
        for (Shelf& s : shelves)
          if (s.page == taken.page && s.y == taken.y) shelf = &s;
      }
    }
    if (!shelf) {
      // Rows of a page nobody holds yet.
      for (size_t p = 0; p < pages.size() && !shelf; ++p)
        if (pageTop[p] + rows <= side) {
          shelf = &Insert({static_cast<int>(p), pageTop[p], rows, bake, kPadding});
          pageTop[p] += rows;
        }
    }
    if (!shelf) return false;
    page = shelf->page;
    x = shelf->penX;
    y = shelf->y;
    shelf->penX += w + kPadding;
    return true;
  }

  // Gives back the shelves of the size drawn longest ago, if one was not drawn this frame.
  bool GiveBackOldest() {
    const uint64_t now = Now();
    auto oldest = sizes.end();
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
      if (it->second.lastUsed < now && (oldest == sizes.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == sizes.end()) return false;
    const int bake = oldest->first;
    sizes.erase(oldest);
    TextureLibrary& library = Library();
    const auto side = static_cast<size_t>(limits.pageSide);
    for (Shelf& s : shelves) {
      if (s.owner != bake) continue;
      Image2D* img = library.GetMutable(pages[s.page]);
      std::fill(img->rgba.begin() + static_cast<std::ptrdiff_t>(s.y * side),
                img->rgba.begin() + static_cast<std::ptrdiff_t>((s.y + s.height) * side), uint8_t{0});
      ++img->version;
      s.owner = 0;
      s.penX = kPadding;
    }
    // Neighbouring free shelves join; a free one at the bottom of a page's used rows goes back
    // to the page.
    std::vector<Shelf> joined;
    for (const Shelf& s : shelves) {
      if (!joined.empty() && s.owner == 0 && joined.back().owner == 0 && joined.back().page == s.page &&
          joined.back().y + joined.back().height == s.y)
        joined.back().height += s.height;
      else
        joined.push_back(s);
    }
    shelves.clear();
    for (const Shelf& s : joined) {
      if (s.owner == 0 && s.y + s.height == pageTop[s.page]) {
        pageTop[s.page] = s.y;
        continue;
      }
      shelves.push_back(s);
    }
    ++generation;
    return true;
  }

  bool Place(int bake, const SizeCache& c, int w, int h, int& page, int& x, int& y) {
    const int side = limits.pageSide;
    if (w + 2 * kPadding > side || std::max(h, c.shelfRows) + 2 * kPadding > side) return false;
    for (;;) {
      if (TryPlace(bake, c, w, h, page, x, y)) return true;
      if (static_cast<int>(pages.size()) < limits.maxPages) {
        AddPage();
      } else if (!GiveBackOldest()) {
        // Everything on the pages is drawn this frame: grow past the cap rather than draw
        // nothing, up to twice it.
        if (static_cast<int>(pages.size()) >= 2 * limits.maxPages) return false;
        if (!warnedOverCap)
          log::Warning("Font '", name, "': one frame draws more sizes than ", limits.maxPages,
                       " atlas pages hold; adding pages");
        warnedOverCap = true;
        AddPage();
      }
    }
  }

  Baked Bake(int bake, SizeCache& c, uint32_t codepoint) {
    const int cp = static_cast<int>(codepoint);
    Baked g;
    int lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &g.advance, &lsb);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, cp, c.scale, c.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;  // blank

    int page = 0, px = 0, py = 0;
    if (!Place(bake, c, w, h, page, px, py)) {
      if (!warnedTooBig)
        log::Warning("Font '", name, "': a glyph of size ", bake, " finds no room on the atlas");
      warnedTooBig = true;
      return g;
    }
    Image2D* img = Library().GetMutable(pages[page]);
    stbtt_MakeCodepointBitmap(&info, &img->rgba[static_cast<size_t>(py) * img->width + px], w, h, img->width,
                              c.scale, c.scale, cp);
    ++img->version;

    const auto side = static_cast<float>(limits.pageSide);
    g.texture = pages[page];
    g.uv0 = {px / side, py / side};
    g.uv1 = {(px + w) / side, (py + h) / side};
    g.x0 = x0;
    g.y0 = y0;
    g.x1 = x1;
    g.y1 = y1;
    return g;
  }

  const Baked& Find(int bake, SizeCache& c, uint32_t codepoint) {
    auto it = c.glyphs.find(codepoint);
    if (it != c.glyphs.end()) return it->second;
    if (codepoint != '?' && stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) == 0) {
      const Baked fallback = Find(bake, c, '?');
      return c.glyphs.emplace(codepoint, fallback).first->second;
    }
    const Baked g = Bake(bake, c, codepoint);
    return c.glyphs.emplace(codepoint, g).first->second;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(std::string name, const std::string& path) {
  auto impl = std::make_unique<Impl>();
  if (!ReadWholeFile(path, &impl->data) || impl->data.empty()) return nullptr;
  impl->data.shrink_to_fit();  // read in chunks, it grew past the file's size
  impl->name = std::move(name);
  const auto* bytes = reinterpret_cast<const unsigned char*>(impl->data.data());
  const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, bytes, offset)) return nullptr;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::name() const { return impl_->name; }

Font::Metrics Font::MetricsAt(int pixelSize) {
  const float scale = impl_->ScaleAt(std::clamp(pixelSize, 1, kLargestPixelSize));
  return {impl_->ascent * scale, -impl_->descent * scale, impl_->lineGap * scale};
}

int Font::BakeSize(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kLargestBakeSize);
  const int step = pixelSize <= 64 ? 1 : pixelSize <= 128 ? 8 : 16;
  return std::min(kLargestBakeSize, (pixelSize + step / 2) / step * step);
}

Font::Glyph Font::GlyphAt(int pixelSize, uint32_t codepoint) {
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  const int bake = BakeSize(pixelSize);
  SizeCache& c = impl_->Size(bake);
  c.lastUsed = Now();
  const Baked& b = impl_->Find(bake, c, codepoint);
  Glyph g;
  g.texture = b.texture;
  g.uv0 = b.uv0;
  g.uv1 = b.uv1;
  const float k = bake == pixelSize ? 1.0f : static_cast<float>(pixelSize) / static_cast<float>(bake);
  g.x0 = static_cast<float>(b.x0) * k;
  g.y0 = static_cast<float>(b.y0) * k;
  g.x1 = static_cast<float>(b.x1) * k;
  g.y1 = static_cast<float>(b.y1) * k;
  g.advance = static_cast<float>(b.advance) * (bake == pixelSize ? c.scale : impl_->ScaleAt(pixelSize));
  return g;
}

float Font::Kerning(int pixelSize, uint32_t left, uint32_t right) {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
         impl_->ScaleAt(std::clamp(pixelSize, 1, kLargestPixelSize));
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

bool Font::HasBaked(int pixelSize) const { return impl_->sizes.count(BakeSize(pixelSize)) > 0; }

Font::AtlasStats Font::atlasStats() const {
  AtlasStats s;
  s.pages = static_cast<int>(impl_->pages.size());
  s.bytes = impl_->pages.size() * static_cast<size_t>(impl_->limits.pageSide) * impl_->limits.pageSide;
  s.sizes = static_cast<int>(impl_->sizes.size());
  s.generation = impl_->generation;
  return s;
}

void Font::SetAtlasLimits(AtlasLimits limits) {
  Impl& m = *impl_;
  limits.pageSide = std::clamp(limits.pageSide, 64, 4096);
  limits.maxPages = std::max(limits.maxPages, 1);
  // The pages made so far shrink to nothing; they are made again, by name, as glyphs come.
  if (Engine::TryCurrent())
    for (size_t p = 0; p < m.pages.size(); ++p)
      m.Library().Set(m.PageName(p), 1, 1, {0}, PixelFormat::Coverage8);
  m.limits = limits;
  m.pages.clear();
  m.pageTop.clear();
  m.shelves.clear();
  m.sizes.clear();
  ++m.generation;
}

}  // namespace engine

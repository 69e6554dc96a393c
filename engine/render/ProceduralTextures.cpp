#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>

namespace engine {

namespace {

// A small integer hash: the textures look the same on every run and never touch the game's
// random numbers.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777215.0f;
}

// Value noise on a lattice of `period` cells that wraps, so the texture tiles.
float ValueNoise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto wrap = [period](int v) { return static_cast<uint32_t>(((v % period) + period) % period); };
  float a = Hash01(wrap(x0), wrap(y0), seed), b = Hash01(wrap(x0 + 1), wrap(y0), seed);
  float c = Hash01(wrap(x0), wrap(y0 + 1), seed), d = Hash01(wrap(x0 + 1), wrap(y0 + 1), seed);
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  return math::LerpUnclamped(math::LerpUnclamped(a, b, sx), math::LerpUnclamped(c, d, sx), sy);
}

// Fractal noise at (u, v) in 0..1, 0..1 out.
float Fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  int period = basePeriod;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o);
    norm += amp;
    amp *= 0.5f;
    period *= 2;
  }
  return sum / norm;
}

struct Rgba {
  float r, g, b, a = 1;
};
Rgba Mix(Rgba x, Rgba y, float t) {
  t = math::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

std::vector<uint8_t> Paint(int size, const std::function<Rgba(float u, float v, int x, int y)>& f) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255)); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba c = f((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size, x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  return px;
}

// Distance (in texture units) from the nearest line of a grid with `cells` cells.
float GridDistance(float t, int cells) {
  float f = t * static_cast<float>(cells);
  f -= std::floor(f);
  return std::min(f, 1 - f) / static_cast<float>(cells);
}

struct Skin {
  Rgba base, trim;
};
constexpr Skin kSkins[ProceduralTextures::kSkins] = {
    {{0.32f, 0.42f, 0.55f}, {0.95f, 0.75f, 0.15f}},  // steel blue, amber trim
    {{0.70f, 0.12f, 0.10f}, {0.85f, 0.85f, 0.82f}},  // red, silver trim
    {{0.88f, 0.70f, 0.10f}, {0.10f, 0.10f, 0.12f}},  // yellow, black trim
    {{0.16f, 0.45f, 0.22f}, {0.90f, 0.45f, 0.08f}},  // green, orange trim
};

// Armour plates with panel lines, a trim stripe and rivets; `plates` sets the panel size.
Rgba SkinPixel(const Skin& s, float u, float v, int plates, uint32_t seed) {
  float n = Fbm(u, v, 8, 3, seed);
  Rgba c = Scale(s.base, 0.85f + 0.3f * n);
  int px = static_cast<int>(u * plates), py = static_cast<int>(v * plates);
  c = Scale(c, 0.9f + 0.2f * Hash01(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed));
  float stripe = std::fabs(v - 0.5f);
  if (stripe < 0.06f) c = Mix(c, s.trim, stripe < 0.05f ? 1.0f : 0.5f);
  if (GridDistance(u, plates) < 0.004f || GridDistance(v, plates) < 0.004f) c = Scale(c, 0.45f);
  float ru = u * plates * 2, rv = v * plates * 2;
  float du = ru - std::floor(ru) - 0.5f, dv = rv - std::floor(rv) - 0.5f;
  if (std::fabs(du) > 0.4f && std::fabs(dv) > 0.4f) c = Scale(c, 1.25f);
  return c;
}

struct Entry {
  std::string name;
  int size;
  std::function<Rgba(float, float, int, int)> paint;
};

std::vector<Entry> Entries() {
  std::vector<Entry> e;
  e.push_back({"checker", 256, [](float u, float v, int, int) {
                 bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
                 float k = odd ? 0.55f : 0.95f;
                 return Rgba{k, k, k};
               }});
  e.push_back({"noise", 256, [](float u, float v, int, int) {
                 float n = Fbm(u, v, 8, 5, 11);
                 return Rgba{n, n, n};
               }});
  e.push_back({"ground", 256, [](float u, float v, int, int) {
                 // Concrete slabs: speckled grey, slab-to-slab shade, dark joints.
                 float n = Fbm(u, v, 16, 4, 21);
                 int sx = static_cast<int>(u * 4), sy = static_cast<int>(v * 4);
                 float slab = 0.9f + 0.15f * Hash01(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy), 22);
                 Rgba c = Scale(Rgba{0.62f, 0.61f, 0.57f}, slab * (0.8f + 0.35f * n));
                 if (GridDistance(u, 4) < 0.006f || GridDistance(v, 4) < 0.006f) c = Scale(c, 0.55f);
                 return c;
               }});
  e.push_back({"asphalt", 256, [](float u, float v, int x, int y) {
                 float n = Fbm(u, v, 16, 4, 31);
                 float grit = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 32);
                 float k = 0.16f + 0.08f * n + 0.05f * grit;
                 return Rgba{k, k, k * 1.05f};
               }});
  e.push_back({"road", 256, [](float u, float v, int x, int y) {
                 // One lane pair along v: asphalt, white edge lines, a dashed yellow centre line.
                 float n = Fbm(u, v, 16, 4, 41);
                 float grit = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 42);
                 float k = 0.17f + 0.08f * n + 0.05f * grit;
                 Rgba c{k, k, k * 1.05f};
                 if (std::fabs(u - 0.06f) < 0.012f || std::fabs(u - 0.94f) < 0.012f)
                   c = Mix(c, {0.9f, 0.9f, 0.88f}, 0.9f);
                 if (std::fabs(u - 0.5f) < 0.012f && std::fmod(v * 4, 1.0f) < 0.55f)
                   c = Mix(c, {0.95f, 0.78f, 0.1f}, 0.9f);
                 return c;
               }});
  e.push_back({"building", 256, [](float u, float v, int, int) {
                 // A facade of 4 x 8 windows, some lit; the texture repeats per block of floors.
                 float n = Fbm(u, v, 8, 3, 51);
                 Rgba wall = Scale(Rgba{0.55f, 0.52f, 0.48f}, 0.85f + 0.25f * n);
                 float cu = u * 4, cv = v * 8;
                 int wx = static_cast<int>(cu), wy = static_cast<int>(cv);
                 float fu = cu - wx, fv = cv - wy;
                 if (fu > 0.2f && fu < 0.8f && fv > 0.25f && fv < 0.8f) {
                   float lit = Hash01(static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), 52);
                   Rgba glass = lit > 0.7f ? Rgba{0.95f, 0.85f, 0.55f} : Rgba{0.15f, 0.22f, 0.3f};
                   // A lighter band high on the pane: the sky's reflection.
                   if (lit <= 0.7f && fv > 0.62f) glass = Mix(glass, {0.45f, 0.55f, 0.65f}, 0.6f);
                   return glass;
                 }
                 if (fv < 0.25f && fv > 0.18f) return Scale(wall, 0.7f);  // sill shadow
                 return wall;
               }});
  e.push_back({"char", 256, [](float u, float v, int, int) {
                 float n = Fbm(u, v, 8, 5, 61);
                 float cracks = GridDistance(Fbm(u, v, 4, 2, 62), 6) < 0.01f ? 1.0f : 0.0f;
                 Rgba c = Scale(Rgba{0.09f, 0.08f, 0.07f}, 0.6f + 0.8f * n);
                 return Mix(c, {0.6f, 0.18f, 0.04f}, cracks * 0.7f);
               }});
  constexpr const char* kKinds[3] = {"robot_skin_", "car_skin_", "bike_skin_"};
  for (int k = 0; k < 3; ++k)
    for (int s = 0; s < ProceduralTextures::kSkins; ++s) {
      int plates = k == 0 ? 4 : 2;
      auto seed = static_cast<uint32_t>(100 + k * 10 + s);
      // A skin covers a robot or a vehicle of a few metres seen from a chase camera: 128 texels
      // across keep its panels and rivets sharp there at a quarter of the memory of 256.
      e.push_back(
          {std::string(kKinds[k]) + std::to_string(s), 128, [s, plates, seed](float u, float v, int, int) {
             return SkinPixel(kSkins[s], u, v, plates, seed);
           }});
    }
  e.push_back({"particle", 64, [](float u, float v, int, int) {
                 float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
                 float a = math::Clamp01(1 - d);
                 return Rgba{1, 1, 1, a * a * (3 - 2 * a)};
               }});
  e.push_back({"smoke", 128, [](float u, float v, int, int) {
                 float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
                 float n = Fbm(u, v, 4, 4, 71);
                 float a = math::Clamp01((1 - d) * (0.6f + 0.8f * n));
                 return Rgba{1, 1, 1, a * a};
               }});
  return e;
}

}  // namespace

int ProceduralTextures::Generate(TextureLibrary& library) {
  // Painting is pure arithmetic on separate images: one thread each keeps start-up short. The
  // library itself is only touched here, on the caller's thread.
  std::vector<Entry> missing;
  for (Entry& e : Entries())
    if (library.Find(e.name) == 0) missing.push_back(std::move(e));
  std::vector<std::future<std::vector<uint8_t>>> painted;
  for (const Entry& e : missing)
    painted.push_back(std::async(std::launch::async, [&e] { return Paint(e.size, e.paint); }));
  // Once on the GPU their pixels go; they are painted again from the same recipe if read.
  for (size_t i = 0; i < missing.size(); ++i)
    library.SetPainted(missing[i].name, missing[i].size, missing[i].size, painted[i].get(),
                       [size = missing[i].size, paint = missing[i].paint] { return Paint(size, paint); });
  return static_cast<int>(missing.size());
}

std::vector<std::string> ProceduralTextures::Names() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.emplace_back(e.name);
  return out;
}

}  // namespace engine

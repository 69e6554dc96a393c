/*
 * Turns a tree of UI objects into geometry in a DrawList2D. Paint walks the tree and adds, for
 * each object, its image, then its slider bars, then its text. On the way it records in driven_
 * which control names which graphic, and PaintImage takes tint and sprite from that control; an
 * image finds its control there only if the control was recorded first. Shapes are worked out as
 * fractions of a frame's rectangle or as points in its units, and the frame's toScreen mapping
 * turns them into pixels for the list.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A part of the frame's rectangle given as fractions (y up), with matching texture coordinates
// (the image's top row at v = 0).
void AddPart(DrawList2D& list, const UiFrame& f, Vector2 lo, Vector2 hi, Color color, TextureId texture) {
  const Vector2 size = f.Size();
  const UiQuad q = f.QuadOf(f.min + lo * size, f.min + hi * size);
  // Same corner order as UiQuad, clockwise from the top-left. Since v runs down, a part from y
  // 0.25 to 0.75 samples v from 0.25 to 0.75 with its upper edge at 1 - hi.y.
  const Vector2 uvs[4] = {{lo.x, 1 - hi.y}, {hi.x, 1 - hi.y}, {hi.x, 1 - lo.y}, {lo.x, 1 - lo.y}};
  list.AddQuad(q.corners, uvs, color, texture);
}

// A part like AddPart with its corners rounded by `radius` frame units: a fan over the inside and
// a one-pixel strip around it fading to clear, so the curve does not step at any scale.
void AddRoundedPart(DrawList2D& list, const UiFrame& f, Vector2 lo, Vector2 hi, float radius, Color color,
                    TextureId texture) {
  const Vector2 size = f.Size();
  const float ppu = f.toScreen.UniformScale();
  // Both the pixel scale and the size are divisors further down, so an empty or collapsed frame
  // draws nothing.
  if (!(ppu > 0) || size.x == 0 || size.y == 0) return;
  const Vector2 a = f.min + lo * size, b = f.min + hi * size;
  const Vector2 inner{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // Opposite arcs may meet but not cross: a 10 by 4 part with radius 5 is rounded by 2.
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(inner.x, inner.y));
  const float half = 0.5f / ppu;  // half a pixel, in frame units
  const Vector2 lower = glm::min(a, b), upper = glm::max(a, b);
  // Corner centres counter-clockwise (y up) from the bottom-left, with the angle each arc starts at.
  const Vector2 centres[4] = {{lower.x + r, lower.y + r}, {upper.x - r, lower.y + r},
                              {upper.x - r, upper.y - r}, {lower.x + r, upper.y - r}};
  // About one segment for every three pixels of radius: 12 pixels give 4 steps, and 60 would give
  // 20 but stop at 12.
  const int steps = std::clamp(static_cast<int>(std::ceil(r * ppu / 3)), 2, 12);
  const auto uvOf = [&](Vector2 p) { return Vector2{(p.x - f.min.x) / size.x, 1 - (p.y - f.min.y) / size.y}; };
  // The outer edge keeps the colour and drops only the alpha, so the fade does not drift towards
  // another hue.
  Color clear = color;
  clear.a = 0;

  std::vector<Vertex2D> verts;
  const Vector2 mid = (lower + upper) * 0.5f;
  verts.push_back({f.toScreen(mid), uvOf(mid), color});
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= steps; ++i) {
      // Each corner sweeps 90 degrees on from the one before; the bottom-left arc runs from 180
      // (left) to 270 (bottom).
      const float angle = (180.0f + 90.0f * corner + 90.0f * static_cast<float>(i) / steps) * math::kDeg2Rad;
      const Vector2 n{std::cos(angle), std::sin(angle)};
      const Vector2 edge = centres[corner] + n * r;
      // A square corner (radius under a pixel) keeps its point: the strip then follows the edges.
      const Vector2 in = edge - n * std::min(half, r), out = edge + n * half;
      verts.push_back({f.toScreen(in), uvOf(in), color});
      verts.push_back({f.toScreen(out), uvOf(out), clear});
    }
  // After the centre at index 0, vertices alternate inner and outer. With 4 steps there are 4 x 5
  // = 20 pairs, 41 vertices in all.
  const auto ring = static_cast<uint32_t>((verts.size() - 1) / 2);
  std::vector<uint32_t> triangles;
  for (uint32_t i = 0; i < ring; ++i) {
    // The modulo joins the last pair to the first and closes the outline.
    const uint32_t j = (i + 1) % ring;
    const uint32_t in0 = 1 + 2 * i, out0 = in0 + 1, in1 = 1 + 2 * j, out1 = in1 + 1;
    // One triangle fills the wedge from the centre to the inner edge; the other two cover the
    // fading strip beside it.
    triangles.insert(triangles.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  list.AddTriangles(verts, triangles, texture);
}

// A point on the edge of the square [-1, 1]^2 in the direction `degrees` (y up).
Vector2 OnSquare(float degrees) {
  const float r = degrees * math::kDeg2Rad;
  const Vector2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger component pushes the unit vector out to the square's edge: 45 degrees
  // gives (1, 1), 30 degrees gives (1, 0.577). That component is at least 0.707, so it is never
  // zero.
  return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

void AddRadial(DrawList2D& list, const UiFrame& f, float amount, int origin, bool clockwise, Color color,
               TextureId texture) {
  static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360;
  // Start, the square's corners passed on the way, end: the fan then covers the rectangle exactly.
  std::vector<std::pair<float, Vector2>> stops{{0.0f, OnSquare(start)}};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled from the start to this corner in the fill direction; adding 720 keeps
    // fmod's argument positive. For a clockwise quarter from the bottom, corner 225 gives -315 +
    // 720 = 405, so 45, which lies inside the sweep of 90. The fan then runs bottom middle,
    // bottom-left corner, left middle.
    float d = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
    if (d > 0 && d < sweep) stops.push_back({d, OnSquare(corner)});
  }
  // The corners were tested in a fixed order, but the fan needs them in the order the sweep passes
  // them.
  std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  stops.push_back({sweep, OnSquare(start + dir * sweep)});

  const Vector2 half = f.Size() * 0.5f, center = f.min + half;
  std::vector<Vector2> points, uvs;
  for (const auto& [d, n] : stops) {
    // Angles are measured on the unit square and then stretched to the rectangle, so a quarter
    // fill covers a quarter of the area at any aspect ratio.
    points.push_back(f.toScreen(center + n * half));
    uvs.push_back({(n.x + 1) * 0.5f, 1 - (n.y + 1) * 0.5f});
  }
  list.AddFan(f.toScreen(center), {0.5f, 0.5f}, points, uvs, color, texture);
}
}  // namespace

UiPainter::UiPainter(DrawList2D& list, TextureLibrary& textures, FontLibrary& fonts, UiSystem& ui)
    : list_(list), textures_(textures), fonts_(fonts), ui_(ui) {}

void UiPainter::AddImageGeometry(DrawList2D& list, const UiFrame& f, const Image& image, Color color,
                                 TextureId texture) {
  const float amount = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
  if (amount <= 0) return;
  const bool rounded = image.cornerRadius > 0;
  const auto part = [&](Vector2 lo, Vector2 hi) {
    if (rounded)
      AddRoundedPart(list, f, lo, hi, image.cornerRadius, color, texture);
    else
      AddPart(list, f, lo, hi, color, texture);
  };
  // A full image is one whole rectangle whatever its method, so the switch below sees only amounts
  // between 0 and 1.
  if (amount >= 1 || image.fillMethod == Image::FillMethod::None) {
    part({0, 0}, {1, 1});
    return;
  }
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      // The filled part is cut out, not squeezed: with origin 1 and amount 0.3 it covers x from
      // 0.7 to 1 and samples the same span of the texture.
      if (image.fillOrigin == 1)
        part({1 - amount, 0}, {1, 1});
      else
        part({0, 0}, {amount, 1});
      return;
    case Image::FillMethod::Vertical:
      if (image.fillOrigin == 1)
        part({0, 1 - amount}, {1, 1});
      else
        part({0, 0}, {1, amount});
      return;
    case Image::FillMethod::Radial:
      AddRadial(list, f, amount, image.fillOrigin, image.fillClockwise, color, texture);
      return;
    case Image::FillMethod::None:
      return;
  }
}

void UiPainter::Paint(GameObject& root, const UiFrame& frame) {
  WalkUiTree(root, frame, [&](GameObject& g, const UiFrame& f) {
    const Selectable* control = g.GetComponent<Selectable>();
    // A switched-off control neither tints its own image nor registers a target.
    if (control && !control->enabled()) control = nullptr;
    if (control && control->targetGraphic) driven_[control->targetGraphic.Get()] = control;
    if (const Image* image = g.GetComponent<Image>(); image && image->enabled()) {
      auto it = driven_.find(image);
      // An explicit target entry wins. Otherwise the control on the same object applies, but only
      // if it names no target; a control that drives another graphic leaves its own image as
      // authored.
      const Selectable* owner = it != driven_.end()                  ? it->second
                                : control && !control->targetGraphic ? control
                                                                     : nullptr;
      PaintImage(*image, f, owner);
    }
    if (const Slider* slider = g.GetComponent<Slider>();
        slider && slider->enabled() && slider->usesBuiltInLook())
      PaintSlider(*slider, f);
    if (const Text* text = g.GetComponent<Text>(); text && text->enabled()) PaintText(*text, f);
  });
}

void UiPainter::PaintImage(const Image& image, const UiFrame& frame, const Selectable* control) {
  Color color = image.color;
  const std::string* sprite = &image.sprite;
  if (control) {
    color = Multiply(color, control->tint());
    sprite = &control->SpriteFor(image.sprite);
  }
  // Tested after tinting, so an image that its control fades out entirely also skips the sprite
  // lookup and its warning.
  if (color.a <= 0) return;
  TextureId texture = 0;
  if (!sprite->empty()) {
    texture = textures_.Find(*sprite);
    // An unknown sprite is reported but still drawn, with texture 0; "white" may resolve to 0
    // without a warning.
    if (texture == 0 && *sprite != "white") ui_.WarnUnknownSprite(*sprite);
  }
  AddImageGeometry(list_, frame, image, color, texture);
}

void UiPainter::PaintSlider(const Slider& slider, const UiFrame& f) {
  const Color tint = slider.tint();
  const float t = slider.normalizedValue();
  // An Image on the same object takes the place of the built-in background.
  if (!slider.GetComponent<Image>())
    AddPart(list_, f, {0, 0}, {1, 1}, Multiply(slider.backgroundColor, tint), 0);
  if (t > 0) AddPart(list_, f, {0, 0.25f}, {t, 0.75f}, Multiply(slider.fillColor, tint), 0);
  // A square handle as tall as the bar, centred on the value.
  const Vector2 size = f.Size();
  // Half the handle's width as a fraction of the bar: 200 by 20 gives 0.05, so the handle is 20
  // units wide. At either end of the range half of it sticks out past the bar.
  const float halfWidth = size.x > 0 ? 0.5f * std::fabs(size.y) / size.x : 0;
  AddPart(list_, f, {t - halfWidth, 0}, {t + halfWidth, 1}, Multiply(slider.handleColor, tint), 0);
}

void UiPainter::PaintText(const Text& text, const UiFrame& f) {
  if (text.text().empty() || text.color.a <= 0) return;
  const float ppu = f.toScreen.UniformScale();
  if (!(ppu > 0)) return;
  const TextLayoutInput in = LayoutInputOf(text, f);
  const TextLayoutResult layout = LayOutText(fonts_, in);
  // The caption of a greyed-out control greys out with it, or the control still reads as live.
  Color tint = Color::White;
  // The search starts at the text's own object and stops at the nearest enabled control, whatever
  // its look, so a disabled control further out does not grey the caption of a live one inside it.
  for (const Transform* t = &text.gameObject().transform(); t; t = t->parent()) {
    const Selectable* s = t->gameObject().GetComponent<Selectable>();
    if (!s || !s->enabled()) continue;
    if (s->look() == Selectable::Look::Disabled) tint = s->disabledColor;
    break;
  }

  // Unturned text sits on whole pixels so the atlas is sampled one texel per pixel.
  const bool upright = f.toScreen.b == 0 && f.toScreen.c == 0;
  const auto toScreen = [&](float x, float y) { return f.toScreen({f.min.x + x / ppu, f.max.y - y / ppu}); };
  for (const PlacedGlyph& pg : layout.glyphs) {
    const Font::Glyph& g = pg.font->GlyphAt(pg.pixelSize, pg.codepoint);
    if (g.texture == 0) continue;
    const float x0 = pg.pen.x + g.x0, x1 = pg.pen.x + g.x1, y0 = pg.pen.y + g.y0, y1 = pg.pen.y + g.y1;
    Vector2 corners[4] = {toScreen(x0, y0), toScreen(x1, y0), toScreen(x1, y1), toScreen(x0, y1)};
    if (upright) {
      // One shift, taken from the top-left corner, moves all four: a corner at 10.3 moves the
      // glyph by -0.3. Rounding each corner by itself could change the glyph's size.
      const Vector2 snap = glm::round(corners[0]) - corners[0];
      for (Vector2& c : corners) c += snap;
    }
    const Vector2 uvs[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
    list_.AddQuad(corners, uvs, Multiply(pg.color, tint), g.texture);
  }
}

}  // namespace engine

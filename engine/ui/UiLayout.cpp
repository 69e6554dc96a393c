/*
 * Maps UI rectangles to screen pixels. CanvasFrame() makes the root frame from the canvas scale,
 * and ChildFrame() derives each deeper frame from its parent's, so frames must be built from the
 * root down. Every frame pairs a rectangle in its own units with an affine map, and the quads used
 * for hit tests are its corners pushed through that map.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The product applies `o` first and then this one, hence parent * child in ChildFrame().
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

// The absolute value is needed because the y flip makes the determinant negative. Axis scales of 2
// and 8 give 4.
float Affine2::UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

bool Affine2::Invertible() const { return std::fabs(a * d - b * c) > 1e-12f; }

// Divides by the determinant, so check Invertible() first; a frame scaled to 0 has none to divide
// by.
Vector2 Affine2::Inverse(Vector2 p) const {
  const float det = a * d - b * c;
  const float x = p.x - tx, y = p.y - ty;
  return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

bool UiQuad::Contains(Vector2 p) const {
  // Inside when on the same side of all four edges; the winding flips with a mirrored scale.
  bool anyPos = false, anyNeg = false;
  // A point exactly on an edge gives 0 and sets neither flag, so edges count as inside.
  for (int i = 0; i < 4; ++i) {
    float s = Cross(corners[i], corners[(i + 1) % 4], p);
    if (s > 0) anyPos = true;
    if (s < 0) anyNeg = true;
  }
  if (anyPos && anyNeg) return false;
  // A collapsed quad (scale 0: a hidden minimap) contains nothing.
  return std::fabs(Cross(corners[0], corners[1], corners[2])) > 1e-6f;
}

Vector2 UiQuad::Min() const {
  Vector2 m = corners[0];
  for (const Vector2& c : corners) m = glm::min(m, c);
  return m;
}

Vector2 UiQuad::Max() const {
  Vector2 m = corners[0];
  for (const Vector2& c : corners) m = glm::max(m, c);
  return m;
}

UiQuad UiFrame::Quad() const { return QuadOf(min, max); }

UiQuad UiFrame::QuadOf(Vector2 lo, Vector2 hi) const {
  // Units are y up: the top-left corner is (lo.x, hi.y).
  return {{toScreen({lo.x, hi.y}), toScreen({hi.x, hi.y}), toScreen({hi.x, lo.y}), toScreen({lo.x, lo.y})}};
}

float CanvasScale(const Canvas& canvas, Vector2 size, float dpi) {
  const Vector2 ref = canvas.referenceResolution;
  // Negated comparisons also catch NaN; a size or reference that is not positive falls back to
  // scale 1.
  if (!(ref.x > 0) || !(ref.y > 0) || !(size.x > 0) || !(size.y > 0)) return 1;
  const float m = math::Clamp01(canvas.matchWidthOrHeight);
  const float logW = std::log2(size.x / ref.x), logH = std::log2(size.y / ref.y);
  // Twice the reference width at the reference height has logs 1 and 0; a match of 0.5 gives
  // 2^0.5, about 1.41.
  const float fit = std::exp2(logW + (logH - logW) * m);
  // A density nobody has (NaN, 0) leaves the fit alone rather than blow the canvas up.
  if (!(canvas.minUnitDp > 0) || !std::isfinite(canvas.minUnitDp) || !(dpi > 0) || !std::isfinite(dpi))
    return fit;
  // A minimum of 0.5 dp at 480 dpi is 1.5 pixels per unit, which replaces a fit of 1.2.
  return std::max(fit, canvas.minUnitDp * dpi / 160);
}

UiFrame CanvasFrame(const Canvas& canvas, float x, float y, float w, float h, float dpi) {
  const float s = CanvasScale(canvas, {w, h}, dpi);
  UiFrame f;
  // The negative y scale turns y up into y down, and y + h puts unit 0 on the bottom edge. At h =
  // 1080 and scale 2, unit 540 lands on the top edge.
  f.toScreen = {s, 0, 0, -s, x, y + h};
  f.min = {0, 0};
  f.max = {w / s, h / s};
  return f;
}

UiFrame ChildFrame(const UiFrame& parent, const RectTransform& rect) {
  const Vector2 psize = parent.Size();
  // The parent's origin is its pivot, so anchor fractions are counted from its min corner.
  const Vector2 aMin = parent.min + rect.anchorMin * psize;
  const Vector2 aMax = parent.min + rect.anchorMax * psize;
  const Vector2 size = rect.SizeIn(psize);
  const Vector2 pivotAt = aMin + (aMax - aMin) * rect.pivot + rect.anchoredPosition;

  const Transform& t = rect.transform();
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale();
  // The rotated axes become the columns of the map. Their z is dropped, so a turn about x or y
  // shows as foreshortening.
  const Vector3 ex = q * Vector3(1, 0, 0), ey = q * Vector3(0, 1, 0);
  Affine2 local{ex.x * s.x, ex.y * s.x, ey.x * s.y, ey.y * s.y, pivotAt.x, pivotAt.y};

  UiFrame f;
  f.toScreen = parent.toScreen * local;
  // The origin is the pivot: a width of 100 with pivot 0.25 spans -25 to 75. Scale stays in the
  // map and out of these bounds, so children inherit it through toScreen.
  f.min = -rect.pivot * size;
  f.max = (Vector2(1, 1) - rect.pivot) * size;
  return f;
}

}  // namespace engine

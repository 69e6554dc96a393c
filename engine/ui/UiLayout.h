// Where UI rectangles land on the screen. A frame is a rectangle in its own units (y up, origin at
// its pivot) plus the mapping from those units to screen pixels (origin top-left, y down, as the
// draw list wants them). A canvas's frame covers the screen (or its safe area); each RectTransform
// below it places a child frame by anchors, pivot, size and anchored position, then turns and
// scales it about its pivot with the object's Transform rotation and scale.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// p' = (a x + c y + tx, b x + d y + ty)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  // Pixels per unit along both axes (the square root of the area scale).
  float UniformScale() const;
  bool Invertible() const;
  Vector2 Inverse(Vector2 p) const;
};

// Four screen corners in pixels (top-left origin), clockwise from the rectangle's top-left.
struct UiQuad {
  Vector2 corners[4];

  bool Contains(Vector2 pixel) const;
  Vector2 Min() const;  // of the bounding box
  Vector2 Max() const;
  Vector2 Size() const { return Max() - Min(); }
  Vector2 Center() const { return (corners[0] + corners[2]) * 0.5f; }
};

struct UiFrame {
  Affine2 toScreen;
  Vector2 min{0, 0};  // the rectangle in the frame's own units
  Vector2 max{0, 0};

  Vector2 Size() const { return max - min; }
  // A point given as fractions of the rectangle (0,0 bottom-left .. 1,1 top-right), in pixels.
  Vector2 AtFraction(Vector2 f) const { return toScreen(min + (max - min) * f); }
  UiQuad Quad() const;
  UiQuad QuadOf(Vector2 lo, Vector2 hi) const;  // a sub-rectangle in the frame's units
};

// Screen pixels per canvas unit for a screen area of `size` pixels: scale = width^(1-m) x height^m
// relative to the reference resolution (m = matchWidthOrHeight), blended logarithmically; at
// least minUnitDp x dpi / 160 when the canvas asks for a physical minimum (dpi: the display's
// density; 160 makes a dp one pixel).
float CanvasScale(const Canvas& canvas, Vector2 size, float dpi = 160);
// The canvas's root frame on a screen area (x, y, w, h in pixels, top-left origin).
UiFrame CanvasFrame(const Canvas& canvas, float x, float y, float w, float h, float dpi = 160);
// Density-independent pixels (1/160 inch) in `pixels` at `dpi`.
inline float PixelsToDp(float pixels, float dpi) { return pixels * 160 / dpi; }
// The frame of `rect` inside its parent's frame.
UiFrame ChildFrame(const UiFrame& parent, const RectTransform& rect);

}  // namespace engine

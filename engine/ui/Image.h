// A UI picture: a sprite tinted by a colour, optionally only partly filled (health bars, timers).
//   sprite      sprite name, resolved by the renderer
//   color       tint
//   type        Simple draws the whole sprite; Filled draws the part given by fillAmount
//   fillMethod  the direction a Filled image fills in
//   fillOrigin  where filling starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
//               Radial 0 bottom, 1 right, 2 top, 3 left
//   fillClockwise  a radial fill sweeps clockwise (as seen on the screen)
//   fillAmount  0..1, clamped
//   cornerRadius  rounds the corners by this many canvas units (0: square), at most half the
//                 shorter side; the edge is softened over one pixel. Radial fills stay square.
//   raycastTarget  the image takes pointers: it blocks controls under it, and a press on it goes
//                  to the control it belongs to (itself or a parent)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Image : public Component {
  IRON_COMPONENT(Image, Component)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { None, Horizontal, Vertical, Radial };

  std::string sprite;
  Color color = Color::White;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // NaN counts as empty.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine

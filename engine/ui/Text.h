// A line or block of UI text.
//   text       the string shown; with richText it may carry the tags <size=35>..</size>,
//              <color=#ff8800>..</color> (or a colour name), <b>..</b>; other text shows as it is
//   fontSize   in canvas units
//   color      text colour
//   alignment  where the text sits in its rectangle
//   font       font name: a file of the system's DejaVu fonts ("DejaVuSans", "DejaVuSans-Bold")
//              or a path to a .ttf file
//   richText   read the tags above
//   wrap       break lines at the rectangle's width (words first); off: lines run over
//   lineSpacing  multiplies the font's line height
//   raycastTarget  the text takes pointers like an image does (off by default: labels never
//                  block the controls they sit on)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
  IRON_COMPONENT(Text, Component)

 public:
  int fontSize = 14;
  Color color = Color::Black;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font = "DejaVuSans";
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  bool raycastTarget = false;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine

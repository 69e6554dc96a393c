// A line or block of UI text.
//   text       the string shown; may carry simple markup such as "<size=35>..</size>"
//   fontSize   in canvas units
//   color      text colour
//   alignment  where the text sits in its rectangle
//   font       font name, resolved by the renderer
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

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine

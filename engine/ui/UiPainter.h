// Draws one canvas tree into a draw list: on each object its Image (simple or filled), a slider's
// built-in look, then its Text, parents before children. Controls tint the image that shows their
// state, and a greyed-out control its captions too. The image geometry is public so that fills can be checked without a canvas.
#pragma once

#include <unordered_map>

#include "engine/render/DrawList2D.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class FontLibrary;
class GameObject;
class Image;
class Selectable;
class Slider;
class Text;
class UiSystem;

class UiPainter {
 public:
  UiPainter(DrawList2D& list, TextureLibrary& textures, FontLibrary& fonts, UiSystem& ui);

  void Paint(GameObject& root, const UiFrame& frame);

  // The image's rectangle, or the filled part of it, in `color` with `texture`.
  static void AddImageGeometry(DrawList2D& list, const UiFrame& frame, const Image& image, Color color,
                               TextureId texture);

 private:
  void PaintImage(const Image& image, const UiFrame& frame, const Selectable* control);
  void PaintSlider(const Slider& slider, const UiFrame& frame);
  void PaintText(const Text& text, const UiFrame& frame);

  DrawList2D& list_;
  TextureLibrary& textures_;
  FontLibrary& fonts_;
  UiSystem& ui_;
  // Images that a control elsewhere names as its target graphic.
  std::unordered_map<const Image*, const Selectable*> driven_;
};

}  // namespace engine

// The layout rectangle of a UI object inside its parent's rectangle. Its scale is the object's
// Transform scale (the game hides a minimap by scaling its rectangle to 0).
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent rectangle
//   pivot                 the point the rectangle turns and scales about, fractions of its own size
//   anchoredPosition      offset of the pivot from the anchor reference point, in canvas units
//   sizeDelta             size beyond the anchor box (the full size when both anchors coincide)
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RectTransform : public Component {
  IRON_COMPONENT(RectTransform, Component)

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  Vector3 localScale() const;
  void SetLocalScale(Vector3 scale);
  void SetUniformScale(float scale) { SetLocalScale({scale, scale, 1}); }

  // Width and height inside a parent rectangle of `parentSize` (the canvas resolution at the root).
  Vector2 SizeIn(Vector2 parentSize) const;
};

}  // namespace engine

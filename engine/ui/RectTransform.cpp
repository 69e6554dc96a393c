/*
 * Resolves a rectangle's size against its parent and forwards its scale to the object's Transform,
 * so the scale is held in one place.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

IRON_CLASS(RectTransform) { c.Op("SetUniformScale", &RectTransform::SetUniformScale); }

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(Vector3 scale) { transform().SetLocalScale(scale); }

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  // Anchors 0 and 1 on a 200-wide parent with a sizeDelta of -20 give a width of 180.
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

}  // namespace engine

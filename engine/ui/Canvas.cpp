#include "engine/ui/Canvas.h"

namespace engine {

IRON_CLASS(Canvas) { c.Field("sortingOrder", &Canvas::sortingOrder); }

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
  return referenceResolution.y > 0 ? screenSize.y / referenceResolution.y : 1.0f;
}

}  // namespace engine

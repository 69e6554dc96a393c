/*
 * Registers the image's named fields and its fill operation, which keeps the amount it is given
 * within 0..1.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

IRON_CLASS(Image) {
  c.Op("SetFillAmount", &Image::SetFillAmount);
  c.Field("sprite", &Image::sprite);
  c.Field("fillOrigin", &Image::fillOrigin);
  c.Field("fillClockwise", &Image::fillClockwise);
  c.Field("raycastTarget", &Image::raycastTarget);
  c.Field("fillAmount", &Image::fillAmount_);
}

// NaN is tested first because it fails every ordered comparison.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount); }

}  // namespace engine

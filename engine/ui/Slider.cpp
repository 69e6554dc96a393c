/*
 * Keeps a value inside a range and mirrors it into the anchors of the fill and handle. Setters and
 * pointer input end in Apply(), which constrains the value, stores it, moves the visuals and then
 * fires the handlers. Changing the range or the rounding sends the current value through the same
 * path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRON_CLASS(Slider) {
  c.Op("SetValue", &Slider::SetValue);
  c.Op("SetMinValue", &Slider::SetMinValue);
  c.Op("SetMaxValue", &Slider::SetMaxValue);
}

float Slider::Constrain(float v) const {
  // NaN equals nothing, so left alone it would pass the unchanged test in Apply() and be stored.
  if (std::isnan(v)) v = min_;
  // The ends may be given in either order; the clamp needs them sorted.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (whole_) v = std::round(v);
  return math::Clamp(v, lo, hi);
}

void Slider::Apply(float v, bool notify) {
  v = Constrain(v);
  // Setting the same value again fires nothing, which also ends the loop when a handler writes the
  // value back.
  if (v == value_) return;
  value_ = v;
  // The bar moves before the handlers run, so they see it in its new place.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(gameObject().Path(), v);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float v) {
  min_ = v;
  Apply(value_, true);
  // Apply() returns early if the value survives, yet its place in the range has moved: 1 in 0..1
  // sits at 1, in 0..2 at 0.5.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Apply(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Apply(value_, true);
}

float Slider::normalizedValue() const { return math::InverseLerp(min_, max_, value_); }

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  // The driven children follow the value through their anchors, so they stretch with the bar.
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {t, 1};
  }
  // Both horizontal anchors coincide at t, so the handle's width comes from its sizeDelta alone.
  if (RectTransform* handle = handleRect_.Get()) {
    handle->anchorMin = {t, 0};
    handle->anchorMax = {t, 1};
  }
}

void Slider::MoveTo(const UiPointer& pointer) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  std::optional<float> t = UiSystem::Current().FractionAcross(*rect, pointer.position);
  // Without a fraction for this pointer the value stays as it was.
  if (t) SetNormalizedValue(*t);
}

}  // namespace engine

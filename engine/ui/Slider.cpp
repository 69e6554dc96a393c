#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

IRON_CLASS(Slider) {
  c.Op("SetValue", &Slider::SetValue);
  c.Op("SetMinValue", &Slider::SetMinValue);
  c.Op("SetMaxValue", &Slider::SetMaxValue);
}

float Slider::Constrain(float v) const {
  if (std::isnan(v)) v = min_;
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (whole_) v = std::round(v);
  return math::Clamp(v, lo, hi);
}

void Slider::Apply(float v, bool notify) {
  v = Constrain(v);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(gameObject().Path(), v);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float v) {
  min_ = v;
  Apply(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Apply(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Apply(value_, true);
}

float Slider::normalizedValue() const { return math::InverseLerp(min_, max_, value_); }

}  // namespace engine

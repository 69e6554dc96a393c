// A bar with a handle that picks a value in a range (volume, loading progress).
//   minValue, maxValue  the range; the value is kept inside it
//   wholeNumbers        round the value to whole numbers
//   onValueChanged      handlers run with the new value whenever it changes
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
  IRON_COMPONENT(Slider, Selectable)

 public:
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds for wholeNumbers); runs the handlers if the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  // Where the value sits in the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(math::LerpUnclamped(min_, max_, math::Clamp01(t))); }

 private:
  float Constrain(float v) const;
  void Apply(float v, bool notify);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_ = false;
};

}  // namespace engine

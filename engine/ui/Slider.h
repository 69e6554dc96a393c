// A bar with a handle that picks a value in a range (volume, loading progress). Pressing or
// dragging an interactable slider moves the value to the pointer, left to right.
//   minValue, maxValue  the range; the value is kept inside it
//   wholeNumbers        round the value to whole numbers
//   onValueChanged      handlers run with the new value whenever it changes
//   fillRect            optional: a child whose anchors the slider sets to span 0..value
//   handleRect          optional: a child whose anchors the slider puts at the value
//   backgroundColor, fillColor, handleColor  the built-in look, drawn when neither rect is set
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
  IRON_COMPONENT(Slider, Selectable)

 public:
  UiEvent<float> onValueChanged;
  Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
  Color fillColor{0.3f, 0.7f, 1.0f, 1};
  Color handleColor = Color::White;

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

  RectTransform* fillRect() const { return fillRect_.Get(); }
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);
  // Neither rect is set: the UI draws the background, fill and handle itself.
  bool usesBuiltInLook() const { return !fillRect_ && !handleRect_; }

  void OnPointerDown(const UiPointer& pointer) override { MoveTo(pointer); }
  void OnDrag(const UiPointer& pointer) override { MoveTo(pointer); }
  bool KeepsPointerOutside() const override { return true; }

 private:
  float Constrain(float v) const;
  void Apply(float v, bool notify);
  void UpdateVisuals();
  void MoveTo(const UiPointer& pointer);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_ = false;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine

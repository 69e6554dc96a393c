// Base of the UI controls a player can press or drag. The UI system hands it the pointers that go
// down on it (the top-most interactable control under the pointer takes them) and keeps its looks:
// the target image is tinted (and optionally swapped) for the normal, pressed and disabled states.
//   interactable   false greys the control out: it ignores presses and drags
//   targetGraphic  the image that shows the state; none: the Image on this object
//   normalColor, pressedColor, disabledColor   tints multiplied into the target image's colour
//   pressedSprite, disabledSprite              sprites shown instead in those states, if set
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class Image;

class Selectable : public Component {
  IRON_COMPONENT(Selectable, Component)

 public:
  Ref<Image> targetGraphic;
  Color normalColor = Color::White;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::string pressedSprite;
  std::string disabledSprite;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, enabled and on an object active in the hierarchy: a press would reach it.
  bool IsInteractable() const;

  // Held by at least one pointer (the pressed look).
  bool isPressed() const { return pointers_ > 0; }
  int pointerCount() const { return pointers_; }
  // A pointer went down on it / let go of it in this frame (touch buttons of the virtual gamepad).
  bool pressedThisFrame() const;
  bool releasedThisFrame() const;

  enum class Look { Normal, Pressed, Disabled };
  Look look() const;
  Color tint() const;
  // The sprite to draw for the target image whose own sprite is `normal`.
  const std::string& SpriteFor(const std::string& normal) const;
  // The image whose looks this control drives.
  Image* TargetImage() const;

  // Pointer hooks, called by the UI system in the input step. A pointer that went down here
  // stays with this control until it is released; for most controls sliding off releases it
  // (inside = false, no click), KeepsPointerOutside() keeps it (drags).
  virtual void OnPointerDown(const UiPointer& pointer) {}
  virtual void OnDrag(const UiPointer& pointer) {}
  virtual void OnPointerUp(const UiPointer& pointer, bool inside) {}
  virtual void OnPointerClick(const UiPointer& pointer) {}
  virtual bool KeepsPointerOutside() const { return false; }

  void OnDisable() override;

 private:
  friend class UiSystem;
  bool interactable_ = true;
  int pointers_ = 0;
  uint64_t pressFrame_ = 0;
  uint64_t releaseFrame_ = 0;
};

}  // namespace engine

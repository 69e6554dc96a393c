/*
 * Derives a control's state from its interactable flag, a count of held pointers and two frame
 * stamps, then turns that state into a look, a tint and a sprite name. The count and the stamps
 * are only read here. tint() and SpriteFor() both go through look(), so colour and sprite agree.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRON_CLASS(Selectable) {
  c.Op("SetInteractable", &Selectable::SetInteractable);
  c.Field("interactable", &Selectable::interactable_);
  c.Field("pressedSprite", &Selectable::pressedSprite);
  c.Field("disabledSprite", &Selectable::disabledSprite);
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

bool Selectable::pressedThisFrame() const {
  Engine* e = Engine::TryCurrent();
  // Stamp 0 means no press so far, which keeps a fresh control from reporting one while the clock
  // is at frame 0.
  return e && pressFrame_ != 0 && pressFrame_ == e->clock().frameCount;
}

bool Selectable::releasedThisFrame() const {
  Engine* e = Engine::TryCurrent();
  return e && releaseFrame_ != 0 && releaseFrame_ == e->clock().frameCount;
}

Selectable::Look Selectable::look() const {
  // Disabled wins over held pointers. Only the flag counts, so an inactive object does not get the
  // disabled look.
  if (!interactable_) return Look::Disabled;
  return pointers_ > 0 ? Look::Pressed : Look::Normal;
}

Color Selectable::tint() const {
  switch (look()) {
    case Look::Pressed:
      return pressedColor;
    case Look::Disabled:
      return disabledColor;
    case Look::Normal:
      break;
  }
  return normalColor;
}

// Returns a reference to a member or to `normal` itself, so the argument must outlive the result.
const std::string& Selectable::SpriteFor(const std::string& normal) const {
  const Look l = look();
  if (l == Look::Pressed && !pressedSprite.empty()) return pressedSprite;
  if (l == Look::Disabled && !disabledSprite.empty()) return disabledSprite;
  return normal;
}

Image* Selectable::TargetImage() const {
  if (Image* target = targetGraphic.Get()) return target;
  return GetComponent<Image>();
}

void Selectable::OnDisable() {
  // A hidden control lets go of its pointers without a click.
  if (Engine* e = Engine::TryCurrent())
    if (UiSystem* ui = e->FindSystem<UiSystem>()) ui->ReleasePointersOf(*this);
}

}  // namespace engine

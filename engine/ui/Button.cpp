#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

IRON_CLASS(Button) { c.Op("Click", &Button::Click); }

bool Button::Click() {
  if (!IsInteractable()) return false;
  const uint64_t frame = Engine::Current().clock().frameCount;
  if (frame == clickFrame_) return false;
  clickFrame_ = frame;
  ++clickCount_;
  // Handlers may destroy or hide this button; the event works on its own copy of the list.
  onClick.Invoke(gameObject().Path());
  return true;
}

}  // namespace engine

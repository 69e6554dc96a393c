#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

IRON_CLASS(Selectable) {
  c.Op("SetInteractable", &Selectable::SetInteractable);
  c.Field("interactable", &Selectable::interactable_);
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

}  // namespace engine

// A missing authored reference is a fault of the scene: say so once, naming the object and the
// field, and let the component sit still rather than fail every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace authored {

// The target, or null after one warning per flag.
template <class R>
auto Need(const R& ref, const engine::Component& owner, const char* field, bool& warned) -> decltype(ref.Get()) {
  auto* target = ref.Get();
  if (!target && !warned) {
    warned = true;
    engine::log::Warning(owner.className(), " on '", owner.gameObject().name(), "': ", field, " is not set");
  }
  return target;
}

}  // namespace authored

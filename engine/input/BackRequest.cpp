/*
 * Joins the keys going down this frame with a flag that code can raise for one frame.
 */
#include "engine/input/BackRequest.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

BackRequest& BackRequest::Current() { return Engine::Current().System<BackRequest>(); }

bool BackRequest::pending() const {
  if (now_) return true;
  for (std::string_view key : kKeys)
    if (Input::GetKeyDown(key)) return true;
  return false;
}

void BackRequest::BeforeUpdate() {
  // Raises made before this point merge into one request; later ones wait for the next frame.
  now_ = raised_;
  raised_ = false;
}

}  // namespace engine

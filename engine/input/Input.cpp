/*
 * Finds the input system through the current engine on each call.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem& Input::State() { return Engine::Current().System<InputSystem>(); }

}  // namespace engine

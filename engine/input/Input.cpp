#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem& Input::system() { return Engine::Current().System<InputSystem>(); }

}  // namespace engine

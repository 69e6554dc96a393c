/*
 * Looks up the scene's render settings in the current engine context.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return Engine::Current().System<RenderSettings>(); }

}  // namespace engine

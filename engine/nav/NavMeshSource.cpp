#include "engine/nav/NavMeshSource.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

IRON_CLASS(NavMeshSource) { c.Field("includeChildren", &NavMeshSource::includeChildren); }

// The system has to exist before the scene finishes loading to hear that it did.
void NavMeshSource::Awake() { Engine::Current().System<NavigationSystem>(); }

}  // namespace engine

/*
 * Exposes frame counts as console fields whose getters look up the current engine's RenderSystem
 * on each read, so no pointer is kept.
 */
#include "engine/render/RenderCounts.h"

#include <string>

#include "engine/console/StaticFields.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
template <class T>
void Count(const char* field, T RenderStats::*member) {
  StaticFields::Register("RenderStats", field, FieldKind::Int, [member]() -> std::string {
    Engine* e = Engine::TryCurrent();
    const RenderSystem* r = e ? e->FindSystem<RenderSystem>() : nullptr;
    // Without an engine or RenderSystem, T{} yields "0".
    return std::to_string(r ? r->stats().*member : T{});
  });
}
}  // namespace

// Runs after each successful RenderSystem::Start, so a restart registers the same names again.
void RegisterRenderCounts() {
  Count("drawCalls", &RenderStats::drawCalls);
  Count("shadowDrawCalls", &RenderStats::shadowDrawCalls);
  Count("screenDrawCalls", &RenderStats::screenDrawCalls);
  Count("cameras", &RenderStats::cameras);
  Count("triangles", &RenderStats::triangles);
}

}  // namespace engine

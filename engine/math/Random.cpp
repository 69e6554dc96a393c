/*
 * Forwards each static call to the random generator of the current engine context, so all its
 * callers draw from one shared sequence: an extra draw anywhere shifts the results after it, until
 * InitState reseeds.
 */
#include "engine/math/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int Random::Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float Random::value() { return Engine::Current().random().Value(); }
Vector3 Random::onUnitSphere() { return Engine::Current().random().OnUnitSphere(); }
Vector3 Random::insideUnitSphere() { return Engine::Current().random().InsideUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Engine::Current().random().InsideUnitCircle(); }
void Random::InitState(uint64_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace engine

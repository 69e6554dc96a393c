// The objects the game spawns by name (explosions and debris of destroyed droids) and the sound
// variants the gameplay scene plays on deaths. RegisterGameContent puts both into the current
// engine context; InstallGame calls it.
#pragma once

#include <array>

namespace content {

inline constexpr const char* kExplosion = "Explosion";        // fireball, sparks and smoke; gone after 4 s
inline constexpr const char* kDebrisSparks = "DebrisSparks";  // a spray of hot sparks
inline constexpr const char* kSmokePuff = "SmokePuff";        // a rising smoke column
// One is picked at random per death; the stock explosion and two resampled variants of it.
inline constexpr std::array<const char*, 3> kDestroySounds{"explosion", "explosionDeep", "explosionSharp"};

void RegisterGameContent();

}  // namespace content

// The current engine context's random generator, as game code uses it. Integer ranges exclude the
// maximum, float ranges include it. Seeded from the engine options (and so in every test).
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct Random {
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static Vector3 onUnitSphere();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static void InitState(uint64_t seed);
};

}  // namespace engine

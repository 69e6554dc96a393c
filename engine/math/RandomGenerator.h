// Seedable random numbers that give the same sequence on every platform (PCG32), so a seeded test
// or replay sees the same draws everywhere. Integer ranges exclude the maximum; float ranges include it.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);

  // Next raw 32 bits of the stream.
  uint32_t NextUInt();
  // min included, max excluded; min when max <= min.
  int Range(int min, int max);
  // Both ends included.
  float Range(float min, float max);
  // 0..1, both included.
  float Value();
  Vector3 OnUnitSphere();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  // Uniformly distributed over all rotations.
  Quaternion Rotation();

 private:
  uint64_t state = 0;
};

}  // namespace engine

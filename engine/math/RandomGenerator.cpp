#include "engine/math/RandomGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
// One fixed stream (must be odd); the seed picks the starting point.
constexpr uint64_t kIncrement = 1442695040888963407ull;
constexpr float kTwoPi = 2.0f * math::kPi;
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  state = 0;
  NextUInt();
  state += seed;
  NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
  uint64_t old = state;
  state = old * kMultiplier + kIncrement;
  auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Reject the low values that would make the modulo favour small results.
  uint32_t threshold = (0u - span) % span;
  uint32_t r;
  do {
    r = NextUInt();
  } while (r < threshold);
  return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

float RandomGenerator::Value() {
  float v = static_cast<float>(NextUInt() / 4294967295.0);
  return v > 1.0f ? 1.0f : v;
}

Vector3 RandomGenerator::OnUnitSphere() {
  // Uniform height and uniform angle cover the sphere evenly (Archimedes).
  float z = Range(-1.0f, 1.0f);
  float angle = Value() * kTwoPi;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomGenerator::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector2 RandomGenerator::InsideUnitCircle() {
  float angle = Value() * kTwoPi;
  float r = std::sqrt(Value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion RandomGenerator::Rotation() {
  // Shoemake's uniform unit quaternion.
  float u1 = Value(), a = Value() * kTwoPi, b = Value() * kTwoPi;
  float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
  return glm::normalize(Quaternion(s2 * std::cos(b), s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b)));
}

}  // namespace engine

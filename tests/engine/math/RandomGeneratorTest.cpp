/*
 * Checks that the generator repeats its sequence for a given seed and that its ranges and shapes
 * keep their bounds. The seeds are fixed, so the checks on spread see the same draws on each run
 * and cannot fail by chance now and then. Each draw advances the generator, so the order of calls
 * decides which values come out.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/RandomGenerator.h"

namespace engine {
namespace {

TEST(RandomGenerator, SameSeedGivesSameSequence) {
  RandomGenerator a(1234), b(1234), other(1235);
  std::vector<uint32_t> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.NextUInt());
    EXPECT_EQ(first.back(), b.NextUInt());
    // Two seeds may agree on a single draw, so it is enough that they differ somewhere in the 100.
    differs |= first.back() != other.NextUInt();
  }
  EXPECT_TRUE(differs);
  // Seeding again must reset the whole state, so the sequence restarts from its first value even
  // after 100 draws.
  a.Seed(1234);
  for (uint32_t expected : first) EXPECT_EQ(a.NextUInt(), expected);
}

TEST(RandomGenerator, SequenceIsPinnedAcrossPlatforms) {
  // PCG32 (XSH RR) on the default stream, checked against an independent implementation.
  RandomGenerator random(42);
  for (uint32_t expected : {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u, 0xf5af5eadu})
    EXPECT_EQ(random.NextUInt(), expected);
}

TEST(RandomGenerator, IntRangeExcludesMaxAndHitsMin) {
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{3, 7}, Case{-2, 1}, Case{0, 2}, Case{-10, -5}}) {
    RandomGenerator random(99);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // With the bounds checked above, a full count means each value was hit, both ends of the
    // allowed range included. At most 5 values share 5000 draws.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
  RandomGenerator random(5);
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed range returns min.
  EXPECT_EQ(random.Range(5, 2), 5);
  // The width of this range is 2^32 - 1, which overflows an int, so it has to be computed
  // unsigned.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomGenerator, FloatRangeIncludesBothEnds) {
  RandomGenerator random(2024);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 20000; ++i) {
    float v = random.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    lowest = std::min(lowest, v), highest = std::max(highest, v);
    float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // Within 0.005 of an end lies 1/800 of the width of 4, so about 25 of the 20000 draws should
  // land there.
  EXPECT_LT(lowest, -1.5f + 0.005f);
  EXPECT_GT(highest, 2.5f - 0.005f);
  EXPECT_FLOAT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomGenerator, PointsLieOnOrInsideTheirShapes) {
  RandomGenerator random(11);
  Vector3 sum(0);
  for (int i = 0; i < 10000; ++i) {
    Vector3 p = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(p), 1, 1e-5f);
    sum += p;
    // The small excess over 1 allows for rounding in the length.
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1 + 1e-5f);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1 + 1e-5f);
    ASSERT_NEAR(glm::length(random.Rotation()), 1, 1e-5f);
  }
  // Spread over the whole sphere, not bunched on one side.
  EXPECT_LT(glm::length(sum / 10000.0f), 0.05f);
}

}  // namespace
}  // namespace engine

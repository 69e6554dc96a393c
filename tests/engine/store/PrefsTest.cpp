/*
 * Checks PrefKey, which joins a stem and a mode number into one key, and SaturatingAdd, which
 * stops at the int32_t limits instead of overflowing, each against a table of cases.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/store/Prefs.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Prefs, PrefKeyAppendsTheModeInDecimal) {
  const std::tuple<const char*, int32_t, const char*> cases[] = {
      {"CurrentLevel", 3, "CurrentLevel3"},
      {"LevelLock", 2, "LevelLock2"},
      {"LevelLock", 0, "LevelLock0"},
      {"Mode", -1, "Mode-1"},
      {"Mode", 12, "Mode12"},
      {"Mode", kMin, "Mode-2147483648"},
      {"", 7, "7"},
  };
  for (const auto& [stem, mode, expected] : cases) EXPECT_EQ(engine::PrefKey(stem, mode), expected);
}

TEST(Prefs, SaturatingAddClampsInsteadOfWrapping) {
  // kMax + kMin is -1 because the negative range is one longer, and kMax - 5 plus 5 reaches the
  // limit exactly, with nothing to clamp.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {2, 3, 5},           {-2, -3, -5},     {kMax, 1, kMax},     {kMax, kMax, kMax},   {kMin, -1, kMin},
      {kMin, kMin, kMin},  {kMax, kMin, -1}, {kMax - 5, 5, kMax}, {kMin + 5, -5, kMin}, {kMax, -1, kMax - 1},
      {kMin, 1, kMin + 1}, {0, 0, 0},
  };
  for (const auto& [a, b, expected] : cases) {
    EXPECT_EQ(engine::SaturatingAdd(a, b), expected) << a << " + " << b;
    // The order of the operands must not matter, so each row is tried both ways round.
    EXPECT_EQ(engine::SaturatingAdd(b, a), expected) << b << " + " << a;
  }
}

}  // namespace

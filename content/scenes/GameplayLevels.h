// The authored plan of the gameplay scene's ten levels (the same in every mode): each level's
// target score, the form it starts in, where it starts (a street crossing and a heading down one
// of its streets) and how many droids its group puts in that street ahead of the player.
#pragma once

#include <array>
#include <cstdint>

namespace content {

struct LevelPlan {
  int32_t target;     // points; every droid is worth 300
  int32_t startForm;  // 0 robot, 1 car, 2 bike
  int crossingI, crossingJ;
  float heading;  // yaw, 0 north
  int droids;     // one more than the target needs, so the last straggler is not a hunt
};

inline constexpr int kLevelCount = 10;

inline constexpr std::array<LevelPlan, kLevelCount> kLevelPlans{{
    {900, 0, 3, 0, 0, 4},      // up the central avenue from the harbour, after the opening cut scene
    {1200, 0, 0, 2, 90, 5},    // west side, eastwards
    {1500, 0, 5, 1, 0, 6},     // east side, northwards
    {1800, 1, 6, 4, 270, 7},   // by car, in from the east edge
    {1800, 0, 2, 6, 180, 7},   // from the north edge, southwards
    {2100, 2, 4, 3, 0, 8},     // by bike from the middle, northwards
    {2400, 1, 0, 5, 90, 9},    // by car along the northern cross street
    {2400, 0, 6, 0, 270, 9},   // along the harbour front, westwards
    {2700, 2, 1, 3, 90, 10},   // by bike across the middle, past the plaza
    {3000, 0, 3, 6, 180, 11},  // down the central avenue to a heavy turret
}};

// What each mode does to the same ten levels, mode 1 first: enemy hit points, the damage of
// their shots, their rate of fire, how far they see and reach, the radius of the wake zones (how
// many come at once), and the share of the level's time limit. Mode 1 plays the plan as it stands.
struct ModeDifficultyPlan {
  float health, damage, fireRate, sight, wake, time;
};
inline constexpr int kModeCount = 4;
inline constexpr std::array<ModeDifficultyPlan, kModeCount> kModeDifficulty{{
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1.2f, 1.08f, 1.05f, 1.05f, 1.1f, 0.75f},
    {1.4f, 1.18f, 1.12f, 1.1f, 1.2f, 0.6f},
    {1.6f, 1.3f, 1.2f, 1.15f, 1.3f, 0.45f},
}};

// Robot, car and bike hit points.
inline constexpr std::array<int32_t, 3> kFormHitPoints{500, 400, 300};

}  // namespace content

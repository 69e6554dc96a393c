/*
 * Builds the per-mode preference keys, turns the current level into a table index and declares the
 * range of each stored number. ModeKey depends on the stored mode at the moment of the call, so a
 * key kept across a mode change would still point at the old mode.
 */
#include "game/progress/Progress.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Prefs.h"
#include "game/progress/GlobalScripts.h"

namespace progress {

std::string ModeKey(std::string_view stem) {
  return engine::PrefKey(stem, engine::PlayerPrefs::GetInt(kMode));
}

int LevelTableIndex(std::string_view reader) {
  const int32_t level = GlobalScripts::CurrLevelIndex;
  if (level >= 1 && level <= kLevelsPerMode) return level - 1;
  // Level 0 is read as level 1, index 0, and level 13 as level 10, index 9. Level 7 returned 6
  // above without a warning.
  const int32_t used = level < 1 ? 1 : kLevelsPerMode;
  engine::log::Warning(reader, ": CurrLevelIndex ", level, " is outside 1..", kLevelsPerMode,
                       "; using level ", used, " for the level tables");
  return used - 1;
}

void RegisterKeyRanges() {
  using engine::PlayerPrefs;
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kSkins = 4;  // garage entries 0 to 3
  PlayerPrefs::KeepInRange(kMode, 1, kModes);
  PlayerPrefs::KeepInRange(kModeLock, 1, kModes);
  for (int32_t mode = 1; mode <= kModes; ++mode) {
    // Each mode has its own pair of keys, LevelLock1 to LevelLock4 and CurrentLevel1 to
    // CurrentLevel4.
    PlayerPrefs::KeepInRange(engine::PrefKey(kLevelLock, mode), 1, kLevelsPerMode);
    PlayerPrefs::KeepInRange(engine::PrefKey(kCurrentLevel, mode), 1, kLevelsPerMode);
  }
  PlayerPrefs::KeepInRange(kCoins, 0, kMax);
  PlayerPrefs::KeepInRange("Score", 0, kMax);
  PlayerPrefs::KeepInRange("CurrentRobo", 0, kSkins - 1);
  for (const char* key : {"Robo1", "Robo2", "Robo3", "GestureShowed", "Consent"})
    PlayerPrefs::KeepInRange(key, 0, 1);
  // These start at 1, unlike the 0-or-1 flags above.
  for (const char* key : {"Tank1", "Tank2", "Tank3"}) PlayerPrefs::KeepInRange(key, 1, 5);
}

}  // namespace progress

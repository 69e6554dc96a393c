// The progress keys and the small rules every reader of them follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace progress {

inline constexpr const char* kMode = "Mode";
inline constexpr const char* kModeLock = "ModeLock";
inline constexpr const char* kLevelLock = "LevelLock";        // + mode
inline constexpr const char* kCurrentLevel = "CurrentLevel";  // + mode
inline constexpr const char* kCoins = "Coins";

inline constexpr int32_t kLevelsPerMode = 10;
inline constexpr int32_t kModes = 4;

// Stem + the stored "Mode", read now ("LevelLock" in mode 2 -> "LevelLock2").
std::string ModeKey(std::string_view stem);

// Index into the 10-entry per-level tables for CurrLevelIndex. The front end's tier pickers can
// leave 0 or 11..15 there: such a value is clamped into 1..10 for the tables, with a warning that
// names the reader; CurrLevelIndex itself is left as it is.
int LevelTableIndex(std::string_view reader);

// Every key with a range of meaning, for the game's writes to stay inside it (see
// engine::PlayerPrefs::KeepInRange). The stores's readers are unchanged: they still meet
// whatever a damaged or edited file holds.
void RegisterKeyRanges();

}  // namespace progress

// Small helpers the game uses on top of any progress store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The key of a per-mode value: stem followed by the mode in decimal ("LevelLock", 2 -> "LevelLock2").
std::string PrefKey(std::string_view stem, int32_t mode);

// a + b clamped to the int32 range; stored counters never wrap around.
int32_t SaturatingAdd(int32_t a, int32_t b);

}  // namespace engine

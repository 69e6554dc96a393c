// The progress store of the current engine context, as game code reaches it.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct PlayerPrefs {
  static int32_t GetInt(std::string_view key);  // 0 when absent
  // True once saved; false when the store could not save it (it still reads back this run).
  static bool SetInt(std::string_view key, int32_t value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();
  // value + delta, saturating at the 32-bit limits, written back; returns the new value.
  static int32_t AddInt(std::string_view key, int32_t delta);
};

}  // namespace engine

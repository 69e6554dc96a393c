// The progress store of the current engine context, as game code reaches it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
  static int32_t GetInt(std::string_view key);  // 0 when absent
  // True once saved; false when the store could not save it (it still reads back this run).
  static bool SetInt(std::string_view key, int32_t value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();
  // value + delta, saturating at the 32-bit limits (and within the key's range), written back;
  // returns the new value.
  static int32_t AddInt(std::string_view key, int32_t delta);

  // Keys whose meaning has a range ("CurrentLevel1" is 1 to 10): game writes outside it are
  // stored at the nearest end, with a warning naming the key. Registered once per process by the
  // game; the store itself (and the console's `store set`) takes any value, which is how a
  // tampered file looks to the game's readers.
  static void KeepInRange(std::string key, int32_t min, int32_t max);
  // The value a game write of `value` to `key` stores.
  static int32_t InRange(std::string_view key, int32_t value);
};

}  // namespace engine

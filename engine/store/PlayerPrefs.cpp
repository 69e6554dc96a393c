/*
 * Passes game reads and writes to the store of the current engine context, looked up on each call.
 * Writes are first clamped to the range registered for their key; reads are not. The ranges are
 * shared by the whole process, so KeepInRange must run before the writes it is to limit.
 */
#include "engine/store/PlayerPrefs.h"

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

// Filled once at start-up by the game, like the class-wide value registry; read-only after.
std::map<std::string, std::pair<int32_t, int32_t>, std::less<>>& Ranges() {
  static std::map<std::string, std::pair<int32_t, int32_t>, std::less<>> ranges;
  return ranges;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key) { return Engine::Current().store().GetInt(key); }

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  return Engine::Current().store().SetInt(key, InRange(key, value));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Engine::Current().store().HasKey(key); }
void PlayerPrefs::DeleteAll() { Engine::Current().store().DeleteAll(); }

int32_t PlayerPrefs::AddInt(std::string_view key, int32_t delta) {
  ProgressStore& s = Engine::Current().store();
  // With range 1 to 10, a stored 9 plus 5 gives 14 and is kept as 10; the result is returned even
  // when saving fails.
  int32_t v = InRange(key, SaturatingAdd(s.GetInt(key), delta));
  s.SetInt(key, v);
  return v;
}

void PlayerPrefs::KeepInRange(std::string key, int32_t min, int32_t max) {
  // Registering a key again replaces its range.
  Ranges()[std::move(key)] = {min, max};
}

int32_t PlayerPrefs::InRange(std::string_view key, int32_t value) {
  auto it = Ranges().find(key);
  if (it == Ranges().end()) return value;
  const auto [min, max] = it->second;
  if (value >= min && value <= max) return value;
  const int32_t kept = value < min ? min : max;
  log::Warning("progress key \"", key, "\": ", value, " is outside ", min, "..", max, "; storing ", kept);
  return kept;
}

}  // namespace engine

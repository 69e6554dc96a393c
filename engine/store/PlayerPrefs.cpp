#include "engine/store/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"

namespace engine {

int32_t PlayerPrefs::GetInt(std::string_view key) { return Engine::Current().store().GetInt(key); }
bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  return Engine::Current().store().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Engine::Current().store().HasKey(key); }
void PlayerPrefs::DeleteAll() { Engine::Current().store().DeleteAll(); }
int32_t PlayerPrefs::AddInt(std::string_view key, int32_t delta) {
  ProgressStore& s = Engine::Current().store();
  int32_t v = SaturatingAdd(s.GetInt(key), delta);
  s.SetInt(key, v);
  return v;
}

}  // namespace engine

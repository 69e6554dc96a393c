#include "game/progress/Progress.h"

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
  const int32_t used = level < 1 ? 1 : kLevelsPerMode;
  engine::log::Warning(reader, ": CurrLevelIndex ", level, " is outside 1..", kLevelsPerMode,
                       "; using level ", used, " for the level tables");
  return used - 1;
}

}  // namespace progress

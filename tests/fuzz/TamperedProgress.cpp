// tampered_progress: every progress key at each of a set of hostile values (the ends of the
// integers, negatives, zero, values just past each key's range) through every scene of the build
// list, 600 frames each. Round r gives key k the value kValues[(k + r) % 8], so over the rounds
// every key meets every value, next to other keys' odd values. Meant for the ASan + UBSan build:
// any undefined behaviour or bad index aborts. Prints its figures.
//   tampered_progress [--frames F]
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "game/level/GamePlayController.h"
#include "game/progress/GlobalScripts.h"

namespace {

constexpr int32_t kValues[] = {INT_MIN, -1, 0, 1, 5, 11, 99, INT_MAX};
constexpr int kRounds = sizeof kValues / sizeof kValues[0];

std::vector<std::string> ProgressKeys() {
  std::vector<std::string> keys = {"Mode",  "ModeLock", "Coins",         "CurrentRobo", "Robo1",
                                   "Robo2", "Robo3",    "GestureShowed", "Consent",     "Score",
                                   "Tank1", "Tank2",    "Tank3"};
  for (int mode = 1; mode <= 4; ++mode) {
    keys.push_back("LevelLock" + std::to_string(mode));
    keys.push_back("CurrentLevel" + std::to_string(mode));
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 600;
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
    auto [end, err] = std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), frames);
    if (err != std::errc() || *end || frames < 1) return 2;
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: tampered_progress [--frames F]\n");
    return 2;
  }
  engine::log::SetEchoToStderr(false);
  std::vector<std::string> keys = ProgressKeys();
  long warnings = 0, errors = 0, stepped = 0;
  size_t scenes = 0;
  for (int round = 0; round < kRounds; ++round) {
    engine::test::Harness h;
    content::InstallGame();
    // The weapons' bullet-variant keys are authored in the gameplay scene: tamper with them too.
    h.LoadScene(4);
    if (GamePlayController* level = GamePlayController::instance.Get())
      for (const std::string& key : level->prefsList)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    scenes = h.engine().buildList().size();
    for (size_t scene = 0; scene < scenes; ++scene) {
      for (size_t k = 0; k < keys.size(); ++k)
        h.engine().store().SetInt(keys[k], kValues[(k + static_cast<size_t>(round)) % kRounds]);
      GlobalScripts::CurrLevelIndex = kValues[(static_cast<size_t>(round) + scene) % kRounds];
      h.LoadScene(static_cast<int>(scene));
      h.Frames(static_cast<int>(frames));
      stepped += frames;
    }
    for (const engine::LogLine& line : engine::log::Drain()) {
      warnings += line.level == engine::LogLevel::Warning;
      errors += line.level == engine::LogLevel::Error;
    }
  }
  std::printf(
      "tampered-progress: %d rounds x %zu keys (every key at each of %d values) x %zu scenes x %ld frames = "
      "%ld "
      "frames; %ld warnings, %ld errors logged, no fault\n",
      kRounds, keys.size(), kRounds, scenes, frames, stepped, warnings, errors);
  return 0;
}

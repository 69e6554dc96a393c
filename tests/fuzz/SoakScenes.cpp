// soak_scenes: every scene of the build list loaded again and again, then the gameplay scene
// played for a long stretch of game time (walking, turning, attacking, switching forms; each
// level restarted when it ends). Resident memory is measured after a warm-up and at the end of
// each part; growth of 5 % or more fails. Live objects after going back to the first scene must
// match what that scene had before: nothing is left behind by the loads.
//   soak_scenes [--loads N] [--minutes M] [--leaks-only]
// (defaults: 200 loads of every scene, 30 minutes). --leaks-only is for the ASan build, whose
// quarantine and shadow memory make resident memory grow by design: the figures are printed but
// only the live objects count, and LeakSanitizer checks the exit.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/progress/GlobalScripts.h"

namespace {

// Heap bytes in use (what a leak would grow), MiB.
double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Resident memory, once freed heap pages went back to the system: what stays is what is used.
double ResidentMiB() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The median of samples [from, to), at least one sample.
double MedianOf(std::vector<double> samples, size_t from, size_t to) {
  if (to <= from) to = from + 1;
  to = std::min(to, samples.size());
  from = std::min(from, to - 1);
  std::vector<double> part(samples.begin() + static_cast<long>(from),
                           samples.begin() + static_cast<long>(to));
  std::sort(part.begin(), part.end());
  return part[part.size() / 2];
}

bool Whole(const char* text, long& out) {
  auto [end, err] = std::from_chars(text, text + std::strlen(text), out);
  return err == std::errc() && *end == '\0' && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
  long loads = 200, minutes = 30;
  bool memoryCounts = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--leaks-only") == 0) {
      memoryCounts = false;
      continue;
    }
    long* into = std::strcmp(argv[i], "--loads") == 0     ? &loads
                 : std::strcmp(argv[i], "--minutes") == 0 ? &minutes
                                                          : nullptr;
    if (!into || i + 1 >= argc || !Whole(argv[++i], *into)) {
      std::fprintf(stderr, "usage: soak_scenes [--loads N] [--minutes M] [--leaks-only]\n");
      return 2;
    }
  }
  engine::log::SetEchoToStderr(false);
  int failed = 0;
  {
    engine::test::Harness h;
    content::InstallGame();
    const int scenes = static_cast<int>(h.engine().buildList().size());
    h.LoadScene(0);
    h.Frames(5);
    const size_t firstSceneObjects = h.engine().liveObjects();

    // First: every scene, `loads` times, a few frames each. The first tenth warms up.
    const long warmLoads = std::max(1L, loads / 10);
    double warm = 0;
    // Measured after every round with the first scene loaded, so the rounds compare like with
    // like; the allocator's pages come and go by a few MiB, so the first and last tenth's
    // medians are compared rather than two single readings.
    std::vector<double> samples;
    for (long round = 0; round < loads + warmLoads; ++round) {
      for (int s = 0; s < scenes; ++s) {
        h.LoadScene(s);
        h.Frames(5);
      }
      h.LoadScene(0);
      h.Frames(2);
      engine::log::ClearRecent();
      if (round >= warmLoads) samples.push_back(ResidentMiB());
      if (std::getenv("SOAK_TRACE"))
        std::printf("  round %ld: resident %.1f MiB, heap %.1f MiB\n", round, ResidentMiB(), HeapMiB());
    }
    warm = MedianOf(samples, 0, samples.size() / 10);
    const double afterLoads = MedianOf(samples, samples.size() - samples.size() / 10, samples.size());
    const double loadGrowth = 100.0 * (afterLoads - warm) / warm;
    std::printf(
        "soak: %d scenes loaded %ld times each: resident %.1f MiB after warm-up, %.1f MiB at the end "
        "(medians of a tenth each; %+.2f %%)\n",
        scenes, loads, warm, afterLoads, loadGrowth);
    failed += memoryCounts && loadGrowth >= 5.0;

    // Then: the gameplay scene played for `minutes` of game time at 60 frames a second.
    std::mt19937 dice(7);
    const long frames = minutes * 60 * 60;
    const long warmFrames = frames / 15;  // two of thirty minutes
    double playWarm = 0;
    long restarts = 0;
    GlobalScripts::CurrLevelIndex = 2;
    h.LoadScene(4);
    std::vector<double> playSamples;
    for (long f = 0; f < frames; ++f) {
      if (f >= warmFrames && f % 600 == 0) playSamples.push_back(ResidentMiB());
      if (f % 30 == 0) {
        std::uniform_real_distribution<float> axis(-1, 1);
        engine::Input::SetAxis("Vertical", axis(dice));
        engine::Input::SetAxis("Horizontal", axis(dice));
        engine::Input::SetAxis("Mouse X", axis(dice));
      }
      if (f % 97 == 0) {
        // Form switches and vehicle weapons (whichever the current form shows), and the robot's
        // attacks on their keys.
        static const char* kPresses[] = {"RobotToCar",  "RobotToBike", "CarToRobot",
                                         "BikeToRobot", "CarWeapon",   "BikeWeapon"};
        h.Press(kPresses[dice() % 6]);
      }
      if (f % 41 == 0) engine::Input::InjectKey(std::string(1, "jkl"[dice() % 3]), true);
      if (f % 41 == 5)
        for (const char* key : {"j", "k", "l"}) engine::Input::InjectKey(key, false);
      h.Frames(1);
      // A finished level (the results dialogs stop the game) starts again, on the next level.
      if (engine::Time::timeScale() == 0) {
        ++restarts;
        GlobalScripts::CurrLevelIndex = 1 + static_cast<int>(restarts % 10);
        engine::Time::SetTimeScale(1);
        h.LoadScene(4);
      }
      if (f % 600 == 0) engine::log::ClearRecent();
    }
    playSamples.push_back(ResidentMiB());
    playWarm = MedianOf(playSamples, 0, std::max<size_t>(1, playSamples.size() / 10));
    const double afterPlay = MedianOf(
        playSamples, playSamples.size() - std::max<size_t>(1, playSamples.size() / 10), playSamples.size());
    const double playGrowth = 100.0 * (afterPlay - playWarm) / playWarm;
    std::printf(
        "soak: gameplay played %ld minutes of game time (%ld frames, %ld levels restarted): resident %.1f "
        "MiB "
        "after warm-up, %.1f MiB at the end (%+.2f %%)\n",
        minutes, frames, restarts, playWarm, afterPlay, playGrowth);
    failed += memoryCounts && playGrowth >= 5.0;

    h.LoadScene(0);
    h.Frames(5);
    const size_t endObjects = h.engine().liveObjects();
    std::printf("soak: live objects in the first scene: %zu before, %zu after\n", firstSceneObjects,
                endObjects);
    failed += endObjects != firstSceneObjects;
  }
  std::printf("soak: %s\n", failed ? "FAILED" : "ok");
  return failed ? 1 : 0;
}

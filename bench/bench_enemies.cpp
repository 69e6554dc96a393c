// The busiest level with every enemy awake and attacking, stepped headless as the game does it
// (physics, navigation, every component, 1/60 s frames): level 10 of the real gameplay scene as
// authored (N enemies), then with ten times as many (10 N), and the same scene with its enemies
// removed as the baseline. The briefing is closed with its START button, so the level runs as in
// play: nothing is held, every droid and soldier thinks, moves, aims and fires. Each iteration is
// one frame, timed by this thread's CPU time; prints the ratios: 10 N over N for the whole frame,
// and for the enemies' share of it (frame minus baseline).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/autoplay/Autoplay.h"
#include "content/city/City.h"
#include "content/models/Materials.h"
#include "content/scenes/GameplayEnemies.h"
#include "content/scenes/GameplayLevels.h"
#include "engine/core/Engine.h"
#include "engine/console/PointerPress.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "game/enemies/AIRobotController.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"
#include "game/player/PlayerClassWide.h"
#include "game/progress/ClassResets.h"
#include "game/progress/GlobalScripts.h"
#include "packages/droidai/DroidBrain.h"

using engine::GameObject;

namespace {

constexpr int kLevel = 10;
constexpr float kDt = 1.0f / 60;

std::map<int, double> msPerFrame;  // by multiple of the level's enemies (0: none)

// This thread's CPU time: the machine is shared, and being descheduled is not the level's cost.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The enemies the level fights with: what the game scores, tagged "Enemy". Their groups also hold
// pickups, patrol points, wake zones and the jet's path, which are not enemies to multiply.
int LevelEnemies() {
  int n = 0;
  for (const char* group : {"Level10", "Enemies", "GroundEnemies"})
    if (GameObject* g = engine::Find(group))
      for (engine::Transform* child : g->transform().children())
        if (child->gameObject().CompareTag("Enemy")) ++n;
  return n;
}

// Wakes everything and keeps the robot standing however much it is shot.
void AllAttacking() {
  if (GameObject* robot = engine::Find("Robot")) robot->GetComponent<DamageManager>()->HP = INT32_MAX;
  for (auto* brain : engine::FindObjectsOfType<packages::droidai::DroidBrain>(true)) brain->PlayerSpotted();
  for (auto* soldier : engine::FindObjectsOfType<AIRobotController>(true)) soldier->range = 1000;
}

void Remove(const char* group) {
  if (GameObject* g = engine::Find(group))
    for (engine::Transform* child : g->transform().children()) engine::Destroy(child->gameObject());
}

void BM_BusiestLevel(benchmark::State& state) {
  const int multiple = static_cast<int>(state.range(0));
  engine::log::SetEchoToStderr(false);
  engine::EngineOptions options;
  options.seed = 7;
  engine::Engine engine(options);
  RegisterGameClassResets();
  RegisterPlayerClassWide();
  content::InstallGame();
  GlobalScripts::CurrLevelIndex = kLevel;
  engine.LoadSceneNow(4);
  engine.System<engine::NavigationSystem>().WaitForBake();
  engine.Step(kDt);
  const int n = LevelEnemies();
  if (multiple == 0) {
    for (const char* g : {"Level10", "Enemies", "GroundEnemies"}) Remove(g);
  } else {
    // More of the level's own mix, down the avenue ahead of the robot, five abreast.
    const content::LevelPlan& plan = content::kLevelPlans[kLevel - 1];
    const content::Palette palette(0);
    engine::Transform& group = engine::Find("Level10")->transform();
    for (int k = 0; k < n * (multiple - 1); ++k) {
      const float along = 30.0f + 9.0f * static_cast<float>(k / 5);
      const float across = -6.0f + 3.0f * static_cast<float>(k % 5);
      const engine::Vector3 at =
          content::city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, along, across);
      const std::string name = "Extra" + std::to_string(k);
      switch (k % 4) {
        case 0:
          content::BuildEnemySoldier(name, group, palette, at, plan.heading + 180, {});
          break;
        default:
          content::BuildEnemyDroid(name, group, palette, static_cast<content::DroidKind>(k % 4 - 1), at,
                                   plan.heading + 180);
      }
    }
  }
  engine.Step(kDt);
  // START, as the player taps it; the level is under way once the briefing lets go of the clock.
  if (GameObject* start = engine::Find("StartButton")) engine::PressButton(*start);
  for (int i = 0; i < 600 && TimeController::isGamePaused; ++i) engine.Step(kDt);
  if (TimeController::isGamePaused) {
    state.SkipWithError("the briefing never let the level run");
    return;
  }
  // The clock runs, but far past any run's length: no time-out stops the game midway.
  if (auto* clock = engine::FindObjectOfType<TimeController>(true)) clock->timeToCompleteLevel = 1e6f;
  AllAttacking();
  for (int i = 0; i < 120; ++i) engine.Step(kDt);  // everyone under way

  double seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    engine.Step(kDt);
    const double t = ThreadSeconds() - t0;
    state.SetIterationTime(t);
    seconds += t;
    ++frames;
  }
  const double ms = frames ? seconds * 1000 / static_cast<double>(frames) : 0;
  msPerFrame[multiple] = ms;
  state.counters["enemies"] = multiple * n;
  state.counters["ms_per_frame"] = ms;
  if (engine::Engine::Current().clock().timeScale != 1) state.SkipWithError("the game stopped during the run");
}

BENCHMARK(BM_BusiestLevel)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

// The gameplay frame as it is played: the bot plays level 10 through the player's controls
// (walking, punching, firing, changing form) and the enemies fight back. Timed from the first
// frame it plays (the briefing and loading are not play) for 20 s of play, each iteration a
// frame; the level is not won in that time.
void BM_BotPlaysLevel10(benchmark::State& state) {
  engine::log::SetEchoToStderr(false);
  engine::EngineOptions options;
  options.seed = 7;
  engine::Engine engine(options);
  RegisterGameClassResets();
  RegisterPlayerClassWide();
  content::InstallGame();
  std::ostringstream lines;
  content::autoplay::Options play;
  play.level = kLevel;
  content::autoplay::Session bot(engine, play, lines);
  bool baked = false;
  for (int i = 0; i < 3600 && !bot.playing(); ++i) {
    bot.BeforeFrame(kDt);
    engine.Step(kDt);
    // The window's run would have the navigation mesh by now; a bake still going is not play.
    if (!baked && engine.activeScene().name == "Gameplay") {
      engine.System<engine::NavigationSystem>().WaitForBake();
      baked = true;
    }
  }
  if (!bot.playing()) {
    state.SkipWithError("the bot never got to play the level");
    return;
  }
  for (auto _ : state) {
    bot.BeforeFrame(kDt);
    const double t0 = ThreadSeconds();
    engine.Step(kDt);
    state.SetIterationTime(ThreadSeconds() - t0);
  }
  if (bot.done()) state.SkipWithError("the level ended inside the timed frames");
}

BENCHMARK(BM_BotPlaysLevel10)->Unit(benchmark::kMicrosecond)->Iterations(1200)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (msPerFrame.count(0) && msPerFrame.count(1) && msPerFrame.count(10)) {
    const double base = msPerFrame[0], one = msPerFrame[1], ten = msPerFrame[10];
    std::printf("busiest level: no enemies %.3f ms, N %.3f ms, 10 N %.3f ms a frame\n", base, one, ten);
    std::printf("ratio 10 N / N: whole frame %.2f, enemies' share %.2f\n", ten / one,
                one > base ? (ten - base) / (one - base) : 0.0);
  }
  return 0;
}

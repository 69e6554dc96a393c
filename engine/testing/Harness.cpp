/*
 * Drives an Engine for tests: the constructor clears the recent log and runs the registered
 * resets, after which a test builds a scene, steps the engine by dt and presses buttons.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <vector>

#include "engine/console/PointerPress.h"
#include "engine/log/Log.h"

namespace engine::test {
namespace {
// A local static is made on first use, so a reset registered during the static initialisation of
// another source file finds the list ready.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

EngineOptions DefaultOptions() {
  EngineOptions o;
  o.seed = 12345;
  o.storePath = ":memory:";
  o.headless = true;
  return o;
}

Harness::Harness(EngineOptions options) : engine_(std::move(options)) {
  log::ClearRecent();
  ResetClassWide();
}

Harness::~Harness() = default;

void Harness::AddClassReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Harness::ResetClassWide() {
  for (auto& r : Resets()) r();
}

void Harness::Fixture(const std::function<void()>& build, const std::string& name) { engine_.LoadFixture(name, build); }

void Harness::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Step(dt);
}

void Harness::Seconds(double seconds) {
  // The slack absorbs float error in dt: with dt at 0.02f, 0.5 s divides to about 25.0000006,
  // which would otherwise round up to 26 frames.
  int n = static_cast<int>(std::ceil(seconds / dt - 1e-6));
  Frames(n);
}

bool Harness::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine_.Step(dt);
  }
  // The loop tests before each step, so the effect of the last one is tested here.
  return done();
}

GameObject* Harness::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  ForEachObject(
      [&](GameObject& g) {
        if (isPath ? g.Path() == nameOrPath : g.name() == nameOrPath) found = &g;
        return found == nullptr;
      },
      true);
  return found;
}

bool Harness::Press(std::string_view nameOrPath) {
  GameObject* go = Find(nameOrPath);
  if (!go) {
    log::Error("press: no object '", nameOrPath, "'");
    return false;
  }
  PressOutcome outcome = PressButton(*go);
  if (outcome == PressOutcome::NoButton) log::Error("press: '", nameOrPath, "' has no button");
  return outcome == PressOutcome::Clicked;
}

}  // namespace engine::test

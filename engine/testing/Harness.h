// Test harness: a headless engine context with a fixed frame time and seed, fixture scenes,
// stepping by frames or seconds, pressing buttons by object name, reading store keys, and
// resetting the game's class-wide values between tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine::test {

EngineOptions DefaultOptions();

class Harness {
 public:
  explicit Harness(EngineOptions options = DefaultOptions());
  ~Harness();

  Engine& engine() { return engine_; }
  float dt = 1.f / 60.f;

  // Replaces the loaded scenes with `build` (objects wake up; Start runs in the first frame).
  void Fixture(const std::function<void()>& build, const std::string& name = "Fixture");
  void LoadScene(int buildIndex) { engine_.LoadSceneNow(buildIndex); }

  void Frames(int n);
  void Seconds(double seconds);  // whole frames of dt covering at least `seconds`
  // Steps until `done` holds or `maxFrames` pass; returns whether it held.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 100000);

  // Any object by name or path, active or not; null if none.
  GameObject* Find(std::string_view nameOrPath);
  // A pointer click on the button of that object: honours active and interactable as a finger
  // would. True if the button clicked.
  bool Press(std::string_view nameOrPath);

  int32_t Key(std::string_view key) { return engine_.store().GetInt(key); }
  void SetKey(std::string_view key, int32_t value) { engine_.store().SetInt(key, value); }

  // Class-wide values of the game: each subsystem registers how to put its values back to their
  // process-start state; every harness runs them all when it starts.
  static void AddClassReset(std::function<void()> reset);
  static void ResetClassWide();

 private:
  Engine engine_;
};

}  // namespace engine::test

// The engine's clocks. One owner of time: the engine applies the time scale once per frame.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
  double time = 0;            // scaled game clock, seconds
  double unscaledTime = 0;
  double fixedTime = 0;       // scaled time of the last physics step
  float deltaTime = 0;        // scaled frame time
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 0.3333f;  // longest frame the scaled clock accepts
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static reads of the current engine context's clock, as game code uses them.
struct Time {
  static float deltaTime();          // fixedDeltaTime inside a physics step
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float time();               // scaled game clock
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 stops scaled clocks, timed calls and physics
  static uint64_t frameCount();
};

}  // namespace engine

// The level clock: counts the level's fixed time limit down while play is not held, shows the rest
// as minutes and seconds, and loses the level once when it runs out. Starts disabled; the intro
// switches it on.
//   timeTM               shows the remaining time
//   timeToCompleteLevel  seconds left in the running level
//   limitShare           share of the table's limit the level gets (the harder modes set less)
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TimeController : public engine::Component {
  IRON_COMPONENT(TimeController, engine::Component)

 public:
  // The running level's time ran out and the failure was reported.
  static inline bool isTimeOver = false;
  // While set the clock does not count down (briefing, tutorial, pause and results dialogs).
  static inline bool isGamePaused = false;

  engine::Ref<engine::Text> timeTM;
  float limitShare = 1;

 private:
  // Seconds per level, the same in every mode.
  std::array<int32_t, 10> timeToCompleteLevels{300, 300, 400, 400, 400, 450, 450, 450, 450, 450};

 public:
  float timeToCompleteLevel = 0;

  void Start() override;
  void Update() override;

 private:
  int32_t Minutes = 0;
  int32_t Seconds = 0;
};

#include "game/level/TimeController.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/level/GamePlayController.h"
#include "game/progress/GameDialogs.h"
#include "game/progress/Progress.h"

IRON_CLASS(TimeController) {
  c.Field("timeTM", &TimeController::timeTM);
  c.Field("timeToCompleteLevels", &TimeController::timeToCompleteLevels);
  c.Field("timeToCompleteLevel", &TimeController::timeToCompleteLevel);
  c.Field("limitShare", &TimeController::limitShare);
  c.Field("Minutes", &TimeController::Minutes);
  c.Field("Seconds", &TimeController::Seconds);
}

void TimeController::Start() {
  timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[progress::LevelTableIndex("TimeController")]);
  if (std::isfinite(limitShare) && limitShare > 0) timeToCompleteLevel = std::round(timeToCompleteLevel * limitShare);
  isTimeOver = false;
}

namespace {
// Truncation toward zero into 32 bits. A remaining time set from outside (a script, the console)
// may be beyond what an int holds, or not a number; converting those is undefined, so they are
// held at the ends of the range (not a number shows as 0).
int32_t WholePart(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}
}  // namespace

void TimeController::Update() {
  float t = timeToCompleteLevel;
  // The display is taken before this frame's step; % keeps the sign of t.
  Seconds = WholePart(t) % 60;
  Minutes = WholePart(std::fabs(t / 60.0));

  if (t >= 0 && !isGamePaused) {
    t -= engine::Time::deltaTime();
    timeToCompleteLevel = t;
  }
  if (t < 0 && !isTimeOver) {
    isTimeOver = true;
    GamePlayController* level = GamePlayController::instance.Get();
    if (GameDialogs* dialogs = level ? level->gameDialogsScript.Get() : nullptr)
      dialogs->Dia_Failed(FailCause::TimeOver);
    else
      engine::log::Warning("TimeController on '", gameObject().name(),
                           "': no dialogs to report the time-out to");
  }

  if (engine::Text* text = timeTM.Get())
    text->SetText("0" + std::to_string(Minutes) + ":" +
                  (Seconds > 9 ? std::to_string(Seconds) : "0" + std::to_string(Seconds)));
}

// Who has taken the player's controls away: the briefing before START, the pause dialog, the
// results (from a win or a loss on), a full-screen advert over play. While any of them holds, the
// enemies wait where they are and the virtual gamepad reads nothing, so no key, stick or finger
// reaches the forms. The level clock keeps its own flag (TimeController::isGamePaused), which the
// tutorial also raises while the player walks and fights on: that one does not hold play.
// Class-wide; level set-up clears it.
#pragma once

#include <cstdint>

class PlayHold {
 public:
  enum class By : uint8_t { Briefing = 1, Pause = 2, Results = 4, Advert = 8 };

  static void Set(By by, bool on);
  static bool Held() { return by_ != 0; }
  static bool HeldBy(By by) { return (by_ & static_cast<uint8_t>(by)) != 0; }
  // Nothing holds play (level set-up, tests).
  static void Reset();

 private:
  static inline uint8_t by_ = 0;
};

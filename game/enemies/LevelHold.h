// While the level is held (the briefing over the start, the tutorial, a results or pause dialog)
// the enemies wait where they are: nobody is shot while reading a card with the controls away.
#pragma once

#include "game/level/TimeController.h"

inline bool LevelHeld() { return TimeController::isGamePaused; }

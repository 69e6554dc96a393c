// While play is held (the briefing over the start, a results or pause dialog, a full-screen
// advert) the enemies wait where they are: nobody is shot while the controls are away. The
// tutorial only holds the clock; the player fights then, and so do they.
#pragma once

#include "game/level/PlayHold.h"

inline bool LevelHeld() { return PlayHold::Held(); }

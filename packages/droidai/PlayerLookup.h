// The object tagged "Player", as the droids look it up: the same answer as a scene-wide search by
// tag, remembered while that object stays active and tagged, so a shot fired every second by
// every droid does not walk the whole city each time.
#pragma once

#include "engine/core/GameObject.h"

namespace packages::droidai {

engine::GameObject* FindPlayer();

}  // namespace packages::droidai

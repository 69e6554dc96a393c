// The object tagged "Player", as the droids look it up: the same answer as a scene-wide search by
// tag, without walking the city every time. The player's forms (robot, car, bike) are separate
// objects built with the scene and shown one at a time, so one walk learns every tagged object,
// active or hidden, and later look-ups pick the active one among them. The walk runs again only
// when a remembered form is gone (a new scene) or none was known.
#pragma once

#include "engine/core/GameObject.h"

namespace packages::droidai {

// The active object tagged "Player", or none (every form hidden, as after a won level).
engine::GameObject* FindPlayer();

}  // namespace packages::droidai

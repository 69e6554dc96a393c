#include "game/player/LockOnTarget.h"

IRON_CLASS(LockOnTarget) {}

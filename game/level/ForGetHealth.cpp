#include "game/level/ForGetHealth.h"

IRON_CLASS(ForGetHealth) { c.Field("dm", &ForGetHealth::dm); }

// The damage record of droid weapons and its kinds, as the game's droids use them.
#pragma once

#include "packages/droidai/DamageInfo.h"

using DamageInfo = packages::droidai::DamageInfo;
using DamageType = packages::droidai::DamageType;

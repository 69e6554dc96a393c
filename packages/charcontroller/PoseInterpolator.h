// The drawn-pose smoothing moved to packages/motion, where the vehicles share it; the character
// controller's name for it stays.
#pragma once

#include "packages/motion/PoseInterpolator.h"

namespace packages::charcontroller {

using PoseInterpolator = motion::PoseInterpolator;

}  // namespace packages::charcontroller

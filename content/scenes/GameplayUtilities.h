// The city's small behaviours in the gameplay scene: demolishable kiosks that are rebuilt a
// minute after they fall (in the levels about defending the city), a shatterable robot prototype
// and a crate line (belts, a hopper dropping crates) in the level of the enemy's laboratory, and
// the spinning, facing and scrolling props.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

// `levels` are the ten level groups; `robot` is what the street cameras watch.
void BuildCityUtilities(const std::vector<engine::Ref<engine::GameObject>>& levels,
                        engine::GameObject& robot);

}  // namespace content

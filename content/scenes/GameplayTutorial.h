// Level 1's tutorial: after the opening cut scene it highlights the robot's controls one at a
// time (SPECIAL, RUN, PUNCH, KICK, then CAR and the car's ROBOT), with hints and three groups of
// practice droids, and holds the level clock until the last step.
#pragma once

#include <vector>

#include "content/models/Materials.h"
#include "content/ui/Hud.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace content {

// `cutscene` brings the tutorial on as it goes; the droids stand ahead of `start`, facing `heading`.
std::vector<engine::GameObject*> BuildTutorial(const Hud& hud, engine::GameObject& cutscene, const Palette& palette,
                   engine::Vector3 start, float heading, int startI, int startJ);

}  // namespace content

// The gameplay scene's cinematics: level 1's six-shot opening cut scene, the mission briefing that
// opens every level, the intro's hand-over to the level clock and the main camera's follow.
#pragma once

#include "content/models/Materials.h"
#include "content/ui/Hud.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"

namespace content {

// The opening cut scene, inactive (the level set-up shows it in level 1), flying in to the robot
// standing at `robotStart`; `skip` is its skip button, which the caller binds to skippp.
engine::GameObject& BuildOpeningCutscene(engine::Vector3 robotStart, engine::Button*& skip);

// The briefing dialog, the intro object and the main camera's follow. Built after the level
// controller, so that the briefing's hold on the clock comes after the level set-up's.
void BuildBriefingAndIntro(engine::GameObject& mainCamera, const Hud& hud, engine::GameObject& robot,
                           engine::GameObject& car, engine::GameObject& bike);

// The closing shots: while the victory or failure banner shows, a robot in the player's skin
// strikes the next of four poses where the level ended, and three cameras take turns on it.
void BuildClosingShots(const Hud& hud, const Palette& palette);

}  // namespace content

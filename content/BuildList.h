// The game's build list: the five scenes in build order (0 splash, 1 main menu, 2 selection,
// 3 garage, 4 gameplay), and the templates they use.
#pragma once

#include <vector>

#include "engine/scene/SceneManager.h"

namespace content {

std::vector<engine::SceneEntry> GameBuildList();
// Registers the build list and every template with the current engine context.
void InstallGame();

}  // namespace content

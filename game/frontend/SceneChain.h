// Moves along the build list as the front end's buttons do.
#pragma once

#include <string_view>

// Loads the scene after the active one in build order; past the end of the list it logs and stays.
void LoadNextScene(std::string_view who);
// Loads a scene by build index or by name; one the build does not hold is logged and the player
// stays where they are.
void LoadSceneChecked(int buildIndex, std::string_view who);
void LoadSceneChecked(std::string_view name, std::string_view who);

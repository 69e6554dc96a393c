/*
 * Checks a scene against the build list before loading it, so that a bad index or name costs one
 * log line and the active scene stays; who only names the caller in that line.
 */
#include "game/frontend/SceneChain.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

void LoadNextScene(std::string_view who) {
  // In a build of 5 scenes, the last one (index 4) asks for 5, which the range check turns down.
  LoadSceneChecked(engine::SceneManager::GetActiveScene().buildIndex + 1, who);
}

void LoadSceneChecked(int buildIndex, std::string_view who) {
  if (buildIndex < 0 || buildIndex >= engine::SceneManager::sceneCountInBuildSettings()) {
    engine::log::Warning(who, ": the build has no scene ", buildIndex, "; staying here");
    return;
  }
  engine::SceneManager::LoadScene(buildIndex);
}

void LoadSceneChecked(std::string_view name, std::string_view who) {
  if (engine::Engine::Current().BuildIndexOf(name) < 0) {
    engine::log::Warning(who, ": the build has no scene named \"", std::string(name), "\"; staying here");
    return;
  }
  engine::SceneManager::LoadScene(name);
}

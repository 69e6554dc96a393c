/*
 * Forwards every call to the current Engine and keeps no state of its own; the name overloads
 * first turn the name into a build index.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

// The index goes on unchecked; only the name overloads test theirs.
void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex); }

void SceneManager::LoadScene(std::string_view name) {
  int index = Engine::Current().BuildIndexOf(name);
  // A negative index means the name was not found, so no load is requested.
  if (index < 0) {
    log::Error("LoadScene: no scene named '", name, "' in the build list");
    return;
  }
  Engine::Current().RequestLoad(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().RequestLoadAsync(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = Engine::Current().BuildIndexOf(name);
  if (index < 0) {
    log::Error("LoadSceneAsync: no scene named '", name, "' in the build list");
    // Callers must test for null before polling progress.
    return nullptr;
  }
  return Engine::Current().RequestLoadAsync(index);
}

SceneInfo SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().buildList().size()); }

}  // namespace engine

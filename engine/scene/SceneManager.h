// The build list and scene loading. A scene is a function that builds its objects. Loading
// replaces the loaded scenes at the end of the frame; a background load reports progress and can
// hold back its activation (progress waits at 0.9 until activation is allowed).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneEntry {
  std::string name;
  std::function<void()> build;
};

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  uint32_t handle = 0;
  bool IsValid() const { return handle != 0; }
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  int buildIndex = -1;
  float progress_ = 0;
  float elapsed_ = 0;
  bool done_ = false;
  bool activationQueued_ = false;
};

// Static facade over the current engine context, as game code uses it.
struct SceneManager {
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  // Null (and an error line) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace engine

// A headless engine with the game's build list and content installed, and helpers to load the
// scenes and look at them as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/testing/Harness.h"
#include "game/level/GamePlayController.h"

namespace scenetest {

inline constexpr int kGameplay = 4;

class SceneTest : public ::testing::Test {
 protected:
  SceneTest();

  // Loads the gameplay scene for level `level` and runs its first two frames (every first run,
  // then the clock's).
  // With `startPressed`, the briefing's start button is pressed after those frames.
  void LoadGameplay(int level, bool startPressed = true);
  void Load(int buildIndex);

  engine::GameObject& Object(std::string_view path);
  template <class T>
  T& Get(std::string_view path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(path));
    return *c;
  }
  bool Active(std::string_view path) { return Object(path).activeInHierarchy(); }
  std::string TextOf(std::string_view path);
  GamePlayController& Level();
  // Kills the object's damage component outright, as a big hit would.
  void Kill(std::string_view path);
  // The level group's droids, by path ("Level3/Droid1", ...).
  std::vector<std::string> DroidsOf(int level);
  int ActiveScene() { return h.engine().activeScene().buildIndex; }
  // Log lines of at least `level` since the harness started.
  std::vector<std::string> Lines(engine::LogLevel level);
  // Where a finger would touch the middle of the UI object (pixels from the bottom left).
  engine::Vector2 Centre(std::string_view path);

  engine::test::Harness h;
};

}  // namespace scenetest

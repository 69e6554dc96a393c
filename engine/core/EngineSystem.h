// A part of the engine that lives beside the objects (input, physics, navigation, rendering,
// audio). Each is created once per engine context on first use and gets these calls in the frame.
#pragma once

#include <cstdint>

namespace engine {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Once per physics step, after every component's FixedUpdate (the physics world steps here).
  virtual void FixedStep(float dt) {}
  // Once per frame after the physics steps and before the frame step (input).
  virtual void BeforeUpdate() {}
  // Once per frame after deferred destruction and scene changes (rendering, audio).
  virtual void EndFrame() {}
  // The loaded scenes were replaced; `buildIndex` is -1 for a fixture scene.
  virtual void SceneLoaded(int buildIndex) {}
  // Before the loaded scenes are torn down.
  virtual void SceneUnloading() {}
  // The application lost or regained focus.
  virtual void ApplicationPause(bool paused) {}
};

}  // namespace engine

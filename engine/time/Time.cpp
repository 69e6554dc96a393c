/*
 * Forwards each call to the clock of the current engine context, so a setter changes that
 * context's time alone.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
  // Code shared by frame and physics updates can use one call: with the defaults it gets 0.02
  // inside a physics step.
  const Clock& k = Engine::Current().clock();
  return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero, negative or NaN input leaves the previous step in place.
  if (seconds > 0) Engine::Current().clock().fixedDeltaTime = seconds;
}
float Time::time() { return static_cast<float>(Engine::Current().clock().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime); }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return Engine::Current().clock().frameCount; }

}  // namespace engine

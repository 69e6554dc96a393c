/*
 * Plays a click and loads a scene by build index, once the index has passed a check against the
 * build list.
 */
#include "content/scenes/SceneButton.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace content {

IRON_CLASS(SceneButton) {
  c.Op("Load", &SceneButton::Load);
  c.Field("audioSource", &SceneButton::audioSource);
  c.Field("clickSound", &SceneButton::clickSound);
}

// The click comes before the check, so a bad index still clicks, then logs a warning and loads
// nothing.
void SceneButton::Load(int32_t buildIndex) {
  if (engine::AudioSource* source = audioSource.Get(); source && clickSound) source->PlayOneShot(clickSound);
  const auto scenes = static_cast<int32_t>(engine::Engine::Current().buildList().size());
  if (buildIndex < 0 || buildIndex >= scenes) {
    engine::log::Warning("SceneButton on '", gameObject().name(), "': no scene with build index ",
                         buildIndex);
    return;
  }
  engine::SceneManager::LoadScene(buildIndex);
}

}  // namespace content

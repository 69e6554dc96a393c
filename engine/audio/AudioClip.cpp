/*
 * Registers and looks up clips by name in the map held by the current engine context's
 * AudioSystem.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

AudioClipPtr AudioClips::Register(std::string name, float lengthSeconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // The comparison turns a negative or NaN length into 0.
  clip->length = lengthSeconds > 0 ? lengthSeconds : 0;
  return Register(std::move(clip));
}

AudioClipPtr AudioClips::Register(std::shared_ptr<AudioClip> clip) {
  if (!clip || clip->name.empty()) {
    log::Error("AudioClips: a clip needs a name");
    return nullptr;
  }
  // Only the map entry is replaced; a source that already holds the former clip goes on using it.
  Engine::Current().System<AudioSystem>().clips()[clip->name] = clip;
  return clip;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  auto& clips = Engine::Current().System<AudioSystem>().clips();
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

AudioClipPtr AudioClips::Get(std::string_view name) {
  AudioClipPtr clip = Find(name);
  if (!clip) log::Error("AudioClips: no clip named '", name, "'");
  return clip;
}

}  // namespace engine

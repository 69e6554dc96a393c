/*
 * Forwards the static volume, pause and hold calls to the AudioSystem of the current engine
 * context. No state lives in the component, so every listener shares the same values.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

// The empty body registers no operations or fields.
IRON_CLASS(AudioListener) {}

float AudioListener::volume() { return Engine::Current().System<AudioSystem>().volume(); }
void AudioListener::SetVolume(float volume) { Engine::Current().System<AudioSystem>().SetVolume(volume); }
bool AudioListener::pause() { return Engine::Current().System<AudioSystem>().paused(); }
void AudioListener::SetPause(bool paused) { Engine::Current().System<AudioSystem>().SetPaused(paused); }
void AudioListener::HoldSilence() { Engine::Current().System<AudioSystem>().Hold(); }
void AudioListener::ReleaseSilence() { Engine::Current().System<AudioSystem>().Release(); }
bool AudioListener::silenced() { return Engine::Current().System<AudioSystem>().silenced(); }

}  // namespace engine

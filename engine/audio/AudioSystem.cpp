/*
 * Runs the audio part of a frame. Sources join the sounding list through Track, BeforeUpdate moves
 * them on and drops the silent ones, and EndFrame passes the list to the mixer if one is open. The
 * clocks do not depend on the mixer, so playback also ends in headless runs.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem() {
  for (const char* name : sounds::kAll) clips_[name] = sounds::Stock(name);
  if (Engine* e = Engine::TryCurrent(); e && !e->options().headless) OpenMixer();
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenMixer() {
  if (mixer_) return true;
  // A failed attempt is remembered and not repeated until CloseMixer clears the flag.
  if (mixerFailed_) return false;
  mixer_ = MixerBackend::Open();
  mixerFailed_ = !mixer_;
  // The application may have been paused before the mixer existed.
  if (mixer_ && applicationPaused_) mixer_->SetApplicationPaused(true);
  return mixer_ != nullptr;
}

void AudioSystem::CloseMixer() {
  mixer_.reset();
  mixerFailed_ = false;
}

void AudioSystem::EndFrame() {
  if (mixer_) mixer_->Sync(sounding_, silenced());
}

void AudioSystem::ApplicationPause(bool paused) {
  applicationPaused_ = paused;
  if (mixer_) mixer_->SetApplicationPaused(paused);
}

void AudioSystem::SetVolume(float v) {
  if (std::isnan(v)) return;
  volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

void AudioSystem::RecordPlay(PlayRecord record) {
  plays_.push_back(std::move(record));
  while (plays_.size() > kKeptPlays) plays_.pop_front();
}

void AudioSystem::Track(AudioSource& source) {
  // The flag keeps a source from being listed twice and so moved on twice per frame.
  if (source.tracked_) return;
  source.tracked_ = true;
  sounding_.emplace_back(&source);
}

void AudioSystem::BeforeUpdate() {
  const float dt = Engine::Current().clock().unscaledDeltaTime;
  size_t out = 0;
  for (size_t i = 0; i < sounding_.size(); ++i) {
    AudioSource* s = sounding_[i].Get();
    // A source that no longer exists is dropped by not being copied forward.
    if (!s) continue;
    if (!silenced() || s->ignoreListenerPause) s->Advance(dt);
    if (!s->HasSound()) {
      s->tracked_ = false;
      continue;
    }
    sounding_[out++] = sounding_[i];
  }
  sounding_.resize(out);
}

}  // namespace engine

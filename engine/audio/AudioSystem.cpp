#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSystem::SetVolume(float v) {
  if (std::isnan(v)) return;
  volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

void AudioSystem::RecordPlay(PlayRecord record) {
  plays_.push_back(std::move(record));
  while (plays_.size() > kKeptPlays) plays_.pop_front();
}

void AudioSystem::Track(AudioSource& source) {
  if (source.tracked_) return;
  source.tracked_ = true;
  sounding_.emplace_back(&source);
}

void AudioSystem::BeforeUpdate() {
  const float dt = Engine::Current().clock().unscaledDeltaTime;
  size_t out = 0;
  for (size_t i = 0; i < sounding_.size(); ++i) {
    AudioSource* s = sounding_[i].Get();
    if (!s) continue;
    if (!paused_ || s->ignoreListenerPause) s->Advance(dt);
    if (!s->HasSound()) {
      s->tracked_ = false;
      continue;
    }
    sounding_[out++] = sounding_[i];
  }
  sounding_.resize(out);
}

}  // namespace engine

/*
 * Keeps the playback state of one source: a clock for the main clip, a list of one-shots and two
 * serials. Play and PlayOneShot log the play and pass the source to AudioSystem::Track, after
 * which the system moves it on through Advance until HasSound is false. No audio is output here;
 * MixerBackend compares the serials with the ones it noted to learn what to start or halt.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

IRON_CLASS(AudioSource) {
  c.Op("Play", &AudioSource::Play);
  c.Op("Stop", &AudioSource::Stop);
  c.Op("Pause", &AudioSource::Pause);
  c.Op("UnPause", &AudioSource::UnPause);
  c.Op("SetVolume", &AudioSource::SetVolume);
  c.Op("PlayOneShot", &AudioSource::PlayOneShotByName);
  c.Op("SetClip", &AudioSource::SetClipByName);
  c.Op("ClipName", &AudioSource::ClipName);
  c.Field("pitch", &AudioSource::pitch);
  c.Field("loop", &AudioSource::loop);
  c.Field("playOnAwake", &AudioSource::playOnAwake);
  c.Field("mute", &AudioSource::mute);
  c.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Setting the same clip again must not interrupt it.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // The new serial makes the mixer halt the old clip's channel. One-shots are tied to stopSerial_
  // instead, so they play on.
  ++playSerial_;
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::SetClipByName(const std::string& name) {
  if (AudioClipPtr c = AudioClips::Get(name)) SetClip(std::move(c));
}

void AudioSource::SetVolume(float v) {
  // NaN would fail both comparisons and be stored, so it is filtered out first.
  if (!std::isnan(v)) volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    log::Warning(what, ": the audio source on '", gameObject().Path(), "' is disabled or inactive");
    return false;
  }
  return true;
}

void AudioSource::Record(const AudioClip& clip, bool oneShot) {
  recent_.push_back(clip.name);
  while (recent_.size() > kKeptPlays) recent_.pop_front();
  Engine::Current().System<AudioSystem>().RecordPlay({gameObject().Path(), clip.name, oneShot});
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    log::Warning("Play: the audio source on '", gameObject().Path(), "' has no clip");
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  // Without a new serial the mixer could not tell a replay from the play it has already started.
  ++playSerial_;
  Record(*clip_, false);
  Engine::Current().System<AudioSystem>().Track(*this);
}

void AudioSource::Stop() {
  ++playSerial_;
  ++stopSerial_;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing a silent source is ignored; otherwise the flag would linger and hold back the next
  // one-shot, since PlayOneShot does not clear it.
  if (HasSound()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    log::Warning("PlayOneShot: no clip given to the audio source on '", gameObject().Path(), "'");
    return;
  }
  Record(*clip, true);
  oneShots_.push_back({std::move(clip), volumeScale, 0, false});
  Engine::Current().System<AudioSystem>().Track(*this);
}

void AudioSource::PlayOneShotByName(const std::string& name) {
  if (AudioClipPtr c = AudioClips::Get(name)) PlayOneShot(std::move(c));
}

void AudioSource::SetTime(float seconds) {
  if (std::isnan(seconds) || seconds < 0) seconds = 0;
  if (clip_ && seconds > clip_->length) seconds = clip_->length;
  time_ = seconds;
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  Engine* e = Engine::TryCurrent();
  return volume_ * (e ? e->System<AudioSystem>().volume() : 1.0f);
}

void AudioSource::Advance(float dt) {
  if (paused_) return;
  // Playing backwards takes as long as playing forwards.
  const float step = dt * std::fabs(pitch);
  if (playing_) {
    const float length = clip_ ? clip_->length : 0;
    time_ += step;
    if (time_ >= length) {
      if (loop && length > 0) {
        // The remainder keeps the overshoot: with a length of 2, a time of 2.5 becomes 0.5, and a
        // long frame may skip several loops.
        time_ = std::fmod(time_, length);
      } else if (!loop) {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  // Moves the unfinished one-shots to the front in their order, then cuts off the tail.
  size_t out = 0;
  for (size_t i = 0; i < oneShots_.size(); ++i) {
    OneShot& s = oneShots_[i];
    s.elapsed += step;
    if (s.elapsed < s.clip->length) oneShots_[out++] = std::move(s);
  }
  oneShots_.resize(out);
}

void AudioSource::OnEnable() {
  // The clip is checked here so that a source without one is enabled without Play's warning.
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

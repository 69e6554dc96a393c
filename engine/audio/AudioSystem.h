// The sound side of an engine context: the listener's volume and pause, the clip registry and
// the sources that are sounding. Before each frame step it moves every sounding source on by the
// unscaled frame time (sounds keep playing at time scale 0, and stand still while paused).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  struct PlayRecord {
    std::string object;  // path of the source's object
    std::string clip;
    bool oneShot = false;
  };
  static constexpr size_t kKeptPlays = 64;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool paused() const { return paused_; }
  void SetPaused(bool p) { paused_ = p; }

  std::map<std::string, AudioClipPtr, std::less<>>& clips() { return clips_; }

  // Every play and one-shot of this context, oldest first, the last kKeptPlays of them.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  void RecordPlay(PlayRecord record);

  // A source that started something; it is moved on each frame until it falls silent.
  void Track(AudioSource& source);

  void BeforeUpdate() override;

 private:
  float volume_ = 1;
  bool paused_ = false;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::deque<PlayRecord> plays_;
  std::vector<Ref<AudioSource>> sounding_;
};

}  // namespace engine

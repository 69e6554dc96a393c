// Plays the audio sources of an engine context on SDL2_mixer: each main clip and each one-shot
// gets a mixer channel, at the source's volume times the listener's, paused with the source, the
// listener (unless the source ignores it) or the application. Clips are converted to the
// device's 16-bit format once per pitch step (pitch resamples the clip; it is taken when a sound
// starts). With no sound device it opens SDL's "dummy" driver; with none at all it is not made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;

class MixerBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kPitchSteps = 20;  // chunks per unit of pitch

  // Null after one warning when no driver, not even the dummy one, opens.
  static std::unique_ptr<MixerBackend> Open();
  ~MixerBackend();
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  // Starts what the sources started since the last call, stops what they stopped, and brings
  // every channel's volume and pause up to date.
  void Sync(const std::vector<Ref<AudioSource>>& sounding, bool listenerPaused);
  // Losing focus pauses every channel at once; regaining it lets the next Sync resume them.
  void SetApplicationPaused(bool paused);

  struct VoiceInfo {
    std::string clip;
    int channel = -1;
    int volume = 0;  // 0..128, the mixer's scale
    bool paused = false;
    bool oneShot = false;
  };
  // The channels in use, for tests and the console.
  std::vector<VoiceInfo> voices() const;
  const std::string& driver() const { return driver_; }
  int frequency() const { return frequency_; }
  int outputChannels() const { return outputChannels_; }

 private:
  MixerBackend() = default;
  struct Voice {
    int channel;
    Ref<AudioSource> source;
    uint32_t serial;
    bool oneShot;
    float volumeScale;
    bool paused;
    std::string clip;
  };
  struct Converted {
    AudioClipPtr clip;  // held so the key is never reused by another clip
    int pitchStep;
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk;
  };
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
  void Start(AudioSource& source, const AudioClipPtr& clip, bool loop, bool oneShot, float volumeScale,
             uint32_t serial, bool paused);
  bool ShouldPause(const AudioSource& s, bool listenerPaused) const;

  std::string driver_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  bool applicationPaused_ = false;
  std::vector<Voice> voices_;
  std::vector<std::unique_ptr<Converted>> converted_;
  std::vector<std::string> warnedClips_;
  bool warnedFull_ = false;
};

}  // namespace engine

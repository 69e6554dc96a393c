// A point that plays sounds: one main clip (Play/Stop/Pause, optionally looping) and any number
// of overlapping one-shots. Playback follows the clip length over the pitch, in unscaled time.
//   clip                 the main clip
//   volume               0..1
//   pitch                playback speed; 0.5 plays a clip in twice its length
//   loop                 the main clip starts over at its end
//   playOnAwake          enabling the source starts the main clip
//   mute                 silences the source without stopping it
//   ignoreListenerPause  keeps playing while the listener is paused (menu sounds)
// Disabling the source stops it. In windowed runs the mixer plays what the source starts; the
// pitch is taken when a clip starts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  IRON_COMPONENT(AudioSource, Component)

 public:
  static constexpr size_t kKeptPlays = 16;

  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  bool ignoreListenerPause = false;

  const AudioClipPtr& clip() const { return clip_; }
  // The main clip's name, empty for none (the console's "ClipName").
  std::string ClipName() { return clip_ ? clip_->name : std::string(); }
  // A different clip stops what the main clip was playing.
  void SetClip(AudioClipPtr clip);
  // By registered name; an unknown name is logged and leaves the clip as it was.
  void SetClipByName(const std::string& name);
  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();  // from the start, also when already playing
  void Stop();  // the main clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  void PlayOneShotByName(const std::string& name);

  // The main clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const { return !paused_ && HasSound(); }
  bool isPaused() const { return paused_; }
  // Seconds into the main clip.
  float time() const { return time_; }
  void SetTime(float seconds);
  // What a mixer would use: volume times the listener's, 0 when muted.
  float effectiveVolume() const;
  // Clip names of the last plays and one-shots, oldest first.
  const std::deque<std::string>& recentPlays() const { return recent_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  friend class MixerBackend;
  struct OneShot {
    AudioClipPtr clip;
    float volumeScale;
    float elapsed;
    bool mixed = false;  // handed to the mixer
  };
  bool HasSound() const { return playing_ || !oneShots_.empty(); }
  void Advance(float dt);
  bool CanPlay(const char* what) const;
  void Record(const AudioClip& clip, bool oneShot);

  AudioClipPtr clip_;
  float volume_ = 1;
  float time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool tracked_ = false;      // in the audio system's sounding list
  uint32_t playSerial_ = 1;   // changes whenever the main clip starts over or stops
  uint32_t mixedSerial_ = 0;  // the play the mixer has started
  uint32_t stopSerial_ = 1;   // changes whenever everything stops (one-shots too)
  std::vector<OneShot> oneShots_;
  std::deque<std::string> recent_;
};

}  // namespace engine

// The sound side of an engine context: the listener's volume and pause, the clip registry and
// the sources that are sounding. Before each frame step it moves every sounding source on by the
// unscaled frame time (sounds keep playing at time scale 0, and stand still while paused). The
// registry starts with the stock sounds (ProceduralClips.h). Windowed runs open the mixer, which
// plays the sources at the end of every frame; losing focus pauses it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class MixerBackend;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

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
  // Holds that silence every source on top of the game's own pause flag (a full-screen advert):
  // the screens may set and clear the flag while a hold is on without bringing the sound back.
  void Hold() { ++holds_; }
  void Release() { if (holds_ > 0) --holds_; }
  bool silenced() const { return paused_ || holds_ > 0; }

  std::map<std::string, AudioClipPtr, std::less<>>& clips() { return clips_; }

  // Every play and one-shot of this context, oldest first, the last kKeptPlays of them.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  void RecordPlay(PlayRecord record);

  // A source that started something; it is moved on each frame until it falls silent.
  void Track(AudioSource& source);

  // Opens the mixer (headless runs and tests ask for it); false, silently after the first
  // warning, when there is no driver at all. The mixer is closed with the engine context.
  bool OpenMixer();
  void CloseMixer();
  MixerBackend* mixer() { return mixer_.get(); }
  bool applicationPaused() const { return applicationPaused_; }

  void BeforeUpdate() override;
  void EndFrame() override;
  void ApplicationPause(bool paused) override;

 private:
  float volume_ = 1;
  bool paused_ = false;
  int holds_ = 0;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::deque<PlayRecord> plays_;
  std::vector<Ref<AudioSource>> sounding_;
  std::unique_ptr<MixerBackend> mixer_;
  bool mixerFailed_ = false;
  bool applicationPaused_ = false;
};

}  // namespace engine

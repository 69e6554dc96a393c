// The older clip player: named clips played one at a time or cross-faded, in scaled time. A
// non-looping clip stops at its end. A disabled player stands still.
//   clip               the clip played when the player is enabled, if playAutomatically
//   playAutomatically  play `clip` on enabling
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
  IRON_COMPONENT(Animation, Component)

 public:
  struct ClipState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    float speed = 1;
    float time = 0;    // seconds into the clip
    float weight = 0;  // blend weight, 0..1
    bool playing = false;
    float fadeTarget = 0;
    float fadeRate = 0;  // weight per second while fading; 0 = not fading
  };

  std::string clip;
  bool playAutomatically = true;

  void AddClip(std::string name, float lengthSeconds, bool loop);
  // Stops the others at once; a clip already playing goes on from where it is.
  bool Play(const std::string& name);
  bool Play() { return Play(clip); }
  // Fades `name` in and every other playing clip out over `fadeSeconds`.
  bool CrossFade(const std::string& name, float fadeSeconds = 0.3f);
  void CrossFadeDefault(const std::string& name) { CrossFade(name); }
  void Stop();
  void Stop(std::string_view name);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // The clip last started by Play or CrossFade, playing or not.
  const std::string& currentClip() const { return current_; }
  const ClipState* GetState(std::string_view name) const;
  const std::vector<ClipState>& states() const { return clips_; }

  // Moves the clips on by `dt` seconds; the frame step does this with the scaled frame time.
  void Advance(float dt);

  void OnEnable() override;
  void Update() override;

 private:
  ClipState* Find(std::string_view name);
  ClipState* FindOrWarn(std::string_view name, const char* what);

  std::vector<ClipState> clips_;
  std::string current_;
};

}  // namespace engine

// The older clip player: named clips played one at a time or cross-faded, in scaled time. A
// non-looping clip stops at its end (holding its last pose). A disabled player stands still.
// Each frame the playing clips' keyframes pose the object's parts, blended by their weights; a
// clip added by name only plays the registered clip of that name (AnimationClips), if any.
// Events of a clip call operations by name on the object as playback passes them.
//   clip               the clip played when the player is enabled, if playAutomatically
//   playAutomatically  play `clip` on enabling
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseMixer.h"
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
    float fadeRate = 0;             // weight per second while fading; 0 = not fading
    AnimationClipPtr motion;        // the keyframes; none: the registered clip of this name
    std::vector<ClipEvent> events;  // besides the motion's own, seconds into the clip
  };

  std::string clip;
  bool playAutomatically = true;

  void AddClip(std::string name, float lengthSeconds, bool loop);
  // A keyframed clip under its own name, length and loop flag.
  void AddClip(AnimationClipPtr clip);
  // Calls `operation` on the object each time playback of `clip` passes `seconds`.
  void AddEvent(std::string_view clip, float seconds, std::string operation, OpArg arg = {});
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

  // Moves the clips on by `dt` seconds and fires the events passed; the frame step does this
  // with the scaled frame time.
  void Advance(float dt);
  // Poses the parts from the playing clips (the frame step does this right after Advance).
  void ApplyPose();

  void OnEnable() override;
  void Update() override;

 private:
  ClipState* Find(std::string_view name);
  ClipState* FindOrWarn(std::string_view name, const char* what);

  struct Ended {
    AnimationClipPtr motion;
    float weight;
  };
  struct Due {
    std::string operation;
    OpArg arg;
  };
  static AnimationClipPtr MotionOf(const ClipState& s);

  std::vector<ClipState> clips_;
  std::string current_;
  std::vector<Ended> ended_;  // clips that reached their end this step: posed at their end once more
  PoseMixer mixer_;
};

}  // namespace engine

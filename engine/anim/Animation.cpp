/*
 * Plays named clips with weights, fires their timed events and blends their poses through a mixer.
 * Update first runs Advance, which moves fades and times and sends the events that came due, then
 * ApplyPose, which mixes what is still playing. A clip that runs out during Advance is passed on
 * in ended_, so its final pose is still mixed in once. Play, CrossFade and Stop change the clip
 * states, and the pose follows at the next Update.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

IRON_CLASS(Animation) {
  c.Op("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play));
  c.Op("CrossFade", &Animation::CrossFadeDefault);
  // The cast picks an overload; a bare &Animation::Stop would be ambiguous.
  c.Op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
  c.Field("clip", &Animation::clip);
  c.Field("playAutomatically", &Animation::playAutomatically);
}

// A known name is updated in place, keeping its events, motion and playback state.
void Animation::AddClip(std::string name, float lengthSeconds, bool loop) {
  if (ClipState* s = Find(name)) {
    s->length = lengthSeconds;
    s->loop = loop;
    return;
  }
  ClipState s;
  s.name = std::move(name);
  s.length = lengthSeconds;
  s.loop = loop;
  clips_.push_back(std::move(s));
}

void Animation::AddClip(AnimationClipPtr motion) {
  if (!motion || motion->name.empty()) {
    log::Error("AddClip: the clip player on '", gameObject().Path(), "' was given a clip without a name");
    return;
  }
  AddClip(motion->name, motion->length, motion->loop);
  // The lookup cannot fail, as the call above has just added or updated this name.
  Find(motion->name)->motion = std::move(motion);
}

void Animation::AddEvent(std::string_view clipName, float seconds, std::string operation, OpArg arg) {
  ClipState* s = FindOrWarn(clipName, "AddEvent");
  if (!s) return;
  // Keeps events sorted by time, with equal times in the order they were added.
  auto it = std::upper_bound(s->events.begin(), s->events.end(), seconds,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  s->events.insert(it, ClipEvent{seconds, std::move(operation), std::move(arg)});
}

// A motion set on the clip wins; otherwise the name is looked up anew at each call. The result may
// be null, so callers test it.
AnimationClipPtr Animation::MotionOf(const ClipState& s) {
  return s.motion ? s.motion : AnimationClips::Find(s.name);
}

Animation::ClipState* Animation::Find(std::string_view name) {
  for (ClipState& s : clips_)
    if (s.name == name) return &s;
  return nullptr;
}

Animation::ClipState* Animation::FindOrWarn(std::string_view name, const char* what) {
  ClipState* s = Find(name);
  if (!s) log::Warning(what, ": the clip player on '", gameObject().Path(), "' has no clip '", name, "'");
  return s;
}

const Animation::ClipState* Animation::GetState(std::string_view name) const {
  return const_cast<Animation*>(this)->Find(name);
}

// Cuts to the clip at full weight and rewinds the others. A clip already playing keeps its time,
// so repeated calls do not restart it; an unknown name changes nothing.
bool Animation::Play(const std::string& name) {
  ClipState* target = FindOrWarn(name, "Play");
  if (!target) return false;
  for (ClipState& s : clips_) {
    if (&s == target) continue;
    s.playing = false;
    s.weight = 0;
    s.fadeRate = 0;
    s.time = 0;
  }
  if (!target->playing) target->time = 0;
  target->playing = true;
  target->weight = 1;
  target->fadeRate = 0;
  current_ = target->name;
  return true;
}

bool Animation::CrossFade(const std::string& name, float fadeSeconds) {
  // Zero, negative and NaN fades all become an immediate Play, which keeps them out of the
  // division below.
  if (!(fadeSeconds > 0)) return Play(name);
  ClipState* target = FindOrWarn(name, "CrossFade");
  if (!target) return false;
  // Weight per second: a fade of 0.25 s gives 4, so a step of 0.05 s moves the weight by 0.2.
  const float rate = 1.0f / fadeSeconds;
  for (ClipState& s : clips_) {
    if (&s == target || !s.playing) continue;
    s.fadeTarget = 0;
    s.fadeRate = rate;
  }
  // A target still fading out keeps its time and weight and climbs back from there, without a
  // jump.
  if (!target->playing) {
    target->time = 0;
    target->weight = 0;
    target->playing = true;
  }
  target->fadeTarget = 1;
  target->fadeRate = rate;
  current_ = target->name;
  return true;
}

void Animation::Stop() {
  for (ClipState& s : clips_) {
    s.playing = false;
    s.weight = 0;
    s.fadeRate = 0;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (ClipState* s = Find(name)) {
    s->playing = false;
    s->weight = 0;
    s->fadeRate = 0;
    s->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const ClipState* s = GetState(name);
  return s && s->playing;
}

bool Animation::isPlaying() const {
  return std::any_of(clips_.begin(), clips_.end(), [](const ClipState& s) { return s.playing; });
}

void Animation::Advance(float dt) {
  // Drops leftovers from an Advance whose ApplyPose was skipped.
  ended_.clear();
  std::vector<Due> due;
  const auto collect = [&due](const std::vector<ClipEvent>& events, float scale, float from, float to,
                              const ClipState& s) {
    for (const ClipEvent& e : events)
      if (AnimationClip::Passes(from, to, e.time * scale, s.length, s.loop))
        due.push_back({e.operation, e.arg});
  };
  for (ClipState& s : clips_) {
    if (!s.playing) continue;
    if (s.fadeRate > 0) {
      float step = s.fadeRate * dt;
      // The clamp makes the weight land exactly on fadeTarget, which the equality test below
      // relies on.
      s.weight = s.fadeTarget > s.weight ? std::min(s.fadeTarget, s.weight + step)
                                         : std::max(s.fadeTarget, s.weight - step);
      if (s.weight == s.fadeTarget) s.fadeRate = 0;
      // A finished fade-out ends the clip here, with no events and no final pose for this step.
      if (s.fadeTarget == 0 && s.weight == 0) {
        s.playing = false;
        s.time = 0;
        continue;
      }
    }
    const float from = s.time;
    s.time += dt * s.speed;
    // Events fire only when time moves forward; a speed of zero or less sends none.
    if (s.time > from) {
      collect(s.events, 1.0f, from, s.time, s);
      // The motion's events follow it when the clip is stretched to another length.
      if (AnimationClipPtr m = MotionOf(s); m && m->length > 0)
        collect(m->events, s.length / m->length, from, s.time, s);
    }
    // Wrapping comes after the events are collected, so they were tested against the unwrapped
    // time.
    if (s.time >= s.length) {
      if (s.loop && s.length > 0) {
        // Handles several rounds in one step: time 5 in a clip of length 2 becomes 1. A looping
        // clip of length 0 takes the other branch, as fmod by 0 gives NaN.
        s.time = std::fmod(s.time, s.length);
      } else {
        // The weight is saved before it is cleared below.
        if (AnimationClipPtr m = MotionOf(s)) ended_.push_back({m, s.weight});
        s.playing = false;
        s.weight = 0;
        s.fadeRate = 0;
        s.time = 0;
      }
    }
  }
  // Fired after the clips have moved on: a receiver may play, stop or add clips.
  Ref<Animation> self(this);
  for (const Due& d : due) {
    // A receiver may destroy this component, so the reference is tested before each send.
    if (!self) return;
    gameObject().SendMessage(d.operation, d.arg);
  }
}

void Animation::ApplyPose() {
  mixer_.Begin(transform());
  for (const ClipState& s : clips_) {
    if (!s.playing || s.weight <= 0) continue;
    // Time is mapped by fraction: 0.5 s into a 2 s clip with a 1 s motion samples the motion at
    // 0.25 s.
    if (AnimationClipPtr m = MotionOf(s))
      mixer_.Add(*m, s.length > 0 ? s.time / s.length * m->length : 0, s.weight);
  }
  for (const Ended& e : ended_) mixer_.Add(*e.motion, e.motion->length, e.weight);
  ended_.clear();
  mixer_.Apply();
}

void Animation::OnEnable() {
  // A clip that is already playing is not replaced by the automatic one.
  if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::Update() {
  Ref<Animation> self(this);
  Advance(Time::deltaTime());
  // An event receiver may have destroyed or disabled this component during Advance; `self` is
  // tested first because the second call needs a living object.
  if (self && isActiveAndEnabled()) ApplyPose();
}

}  // namespace engine

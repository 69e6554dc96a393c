/*
 * Builds keyframed clips, samples them at a given time and keeps a registry of clips by name in
 * the current engine. The adding functions keep keys and events sorted by time, and sampling
 * relies on that order because it finds its keys by binary search. ClipTime and Passes serve
 * playback: one says where in the clip a time falls, the other whether a step went by a point.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
template <class Key, class V>
void Insert(std::vector<Key>& keys, float time, V value) {
  // NaN compares false with everything, so it would break the order the searches rely on.
  if (std::isnan(time)) time = 0;
  auto it =
      std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time)
    it->value = value;
  else
    keys.insert(it, Key{time, value});
}

// The two keys around `time` and how far between them it is.
template <class Key>
size_t Bracket(const std::vector<Key>& keys, float time, float& t) {
  // Needs a time strictly between the first and last key; Sample returns the end keys itself
  // before calling.
  auto it =
      std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Key& k) { return v < k.time; });
  size_t hi = static_cast<size_t>(it - keys.begin());  // first key after `time`; 0 < hi < size here
  const Key& a = keys[hi - 1];
  const Key& b = keys[hi];
  // Keys at 0.2 and 0.6 with time 0.3 give t = 0.25. Two keys at one time give 1 instead of a
  // division by zero.
  t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
  return hi;
}

class ClipRegistry : public EngineSystem {
 public:
  // std::less<> lets Find search by string_view without building a string.
  std::map<std::string, AnimationClipPtr, std::less<>> clips;
};
}  // namespace

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool looping)
    : name(std::move(clipName)), length(lengthSeconds > 0 ? lengthSeconds : 0), loop(looping) {}

// Adds an empty part when the path is new, so a returned reference holds only until another part
// is added.
PartCurves& AnimationClip::Part(std::string_view path) {
  for (PartCurves& p : parts)
    if (p.path == path) return p;
  parts.push_back(PartCurves{std::string(path), {}, {}, {}});
  return parts.back();
}

const PartCurves* AnimationClip::FindPart(std::string_view path) const {
  for (const PartCurves& p : parts)
    if (p.path == path) return &p;
  return nullptr;
}

void AnimationClip::AddPosition(std::string_view path, float time, Vector3 value) {
  Insert(Part(path).position, time, value);
}
void AnimationClip::AddRotation(std::string_view path, float time, Quaternion value) {
  Insert(Part(path).rotation, time, glm::normalize(value));
}
void AnimationClip::AddEulerRotation(std::string_view path, float time, Vector3 degrees) {
  AddRotation(path, time, math::Euler(degrees));
}
void AnimationClip::AddScale(std::string_view path, float time, Vector3 value) {
  Insert(Part(path).scale, time, value);
}

void AnimationClip::AddEvent(float time, std::string operation, OpArg arg) {
  // upper_bound places an event after those at the same time, so they keep the order of adding and
  // none is replaced.
  auto it = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events.insert(it, ClipEvent{time, std::move(operation), std::move(arg)});
}

float AnimationClip::ClipTime(float seconds) const {
  // Written as a negation so that a NaN length also ends here, like zero or less.
  if (!(length > 0) || std::isnan(seconds)) return 0;
  if (loop) return math::Repeat(seconds, length);
  return math::Clamp(seconds, 0.0f, length);
}

bool AnimationClip::Passes(float from, float to, float point, float length, bool loop) {
  if (!(to > from)) return false;
  if (loop && length > 0) {
    // The first repeat of `point` at or after `from`.
    const float first = point + std::ceil((from - point) / length) * length;
    // With length 2 and point 0.5, a step from 2.4 to 2.6 gives ceil(0.95) = 1, so the repeat at
    // 2.5 is passed.
    return first < to;
  }
  // The step that reaches the end includes the end point itself, which the half-open test below
  // would leave out.
  if (to >= length) return from <= point && point <= length;
  return from <= point && point < to;
}

Vector3 AnimationClip::Sample(const std::vector<Vector3Key>& keys, float time) {
  if (keys.empty()) return {0, 0, 0};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  float t = 0;
  size_t hi = Bracket(keys, time, t);
  return keys[hi - 1].value + (keys[hi].value - keys[hi - 1].value) * t;
}

Quaternion AnimationClip::Sample(const std::vector<RotationKey>& keys, float time) {
  if (keys.empty()) return math::Identity();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  float t = 0;
  size_t hi = Bracket(keys, time, t);
  return math::Slerp(keys[hi - 1].value, keys[hi].value, t);
}

AnimationClipPtr AnimationClips::Register(std::shared_ptr<AnimationClip> clip) {
  if (!clip || clip->name.empty()) {
    log::Error("AnimationClips: a clip needs a name");
    return nullptr;
  }
  // Players holding a replaced clip keep it through their own pointer; later lookups get the new
  // one.
  Engine::Current().System<ClipRegistry>().clips[clip->name] = clip;
  return clip;
}

AnimationClipPtr AnimationClips::Find(std::string_view name) {
  ClipRegistry* r = Engine::Current().FindSystem<ClipRegistry>();
  if (!r) return nullptr;
  auto it = r->clips.find(name);
  return it == r->clips.end() ? nullptr : it->second;
}

}  // namespace engine

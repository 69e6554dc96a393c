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
  c.Op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
  c.Field("clip", &Animation::clip);
  c.Field("playAutomatically", &Animation::playAutomatically);
}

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
  if (!(fadeSeconds > 0)) return Play(name);
  ClipState* target = FindOrWarn(name, "CrossFade");
  if (!target) return false;
  const float rate = 1.0f / fadeSeconds;
  for (ClipState& s : clips_) {
    if (&s == target || !s.playing) continue;
    s.fadeTarget = 0;
    s.fadeRate = rate;
  }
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
  for (ClipState& s : clips_) {
    if (!s.playing) continue;
    if (s.fadeRate > 0) {
      float step = s.fadeRate * dt;
      s.weight = s.fadeTarget > s.weight ? std::min(s.fadeTarget, s.weight + step)
                                         : std::max(s.fadeTarget, s.weight - step);
      if (s.weight == s.fadeTarget) s.fadeRate = 0;
      if (s.fadeTarget == 0 && s.weight == 0) {
        s.playing = false;
        s.time = 0;
        continue;
      }
    }
    s.time += dt * s.speed;
    if (s.time >= s.length) {
      if (s.loop && s.length > 0) {
        s.time = std::fmod(s.time, s.length);
      } else {
        s.playing = false;
        s.weight = 0;
        s.fadeRate = 0;
        s.time = 0;
      }
    }
  }
}

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::Update() { Advance(Time::deltaTime()); }

}  // namespace engine

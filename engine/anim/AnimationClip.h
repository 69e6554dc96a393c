// A keyframed clip: the positions, rotations and scales of named parts of an object over time,
// plus events that call operations by name. Parts are found below the animated object by name
// or path ("Body/ArmL"); an empty path animates the object itself. Between keys positions and
// scales are linear and rotations spherical; before the first key and after the last the end
// keys hold. Clips are shared (std::shared_ptr) by every player that uses them.
//   auto punch = std::make_shared<AnimationClip>("Punch", 0.8f, false);
//   punch->AddPosition("ArmR", 0.0f, {0.4f, 1.2f, 0});
//   punch->AddPosition("ArmR", 0.3f, {0.4f, 1.2f, 0.7f});
//   punch->AddEulerRotation("Body", 0.3f, {0, -20, 0});
//   punch->AddEvent(0.3f, "OnHit");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/math/Math.h"

namespace engine {

struct Vector3Key {
  float time = 0;  // seconds
  Vector3 value{0, 0, 0};
};

struct RotationKey {
  float time = 0;
  Quaternion value{1, 0, 0, 0};
};

struct PartCurves {
  std::string path;
  std::vector<Vector3Key> position;  // each list sorted by time; empty: not animated
  std::vector<RotationKey> rotation;
  std::vector<Vector3Key> scale;
};

// Calls the operation (SendMessage) on the animated object when playback passes `time` seconds.
struct ClipEvent {
  float time = 0;
  std::string operation;
  OpArg arg;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float lengthSeconds, bool loop);

  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<PartCurves> parts;
  std::vector<ClipEvent> events;  // sorted by time

  // Keys are kept in time order; a key at the time of an existing one replaces it.
  void AddPosition(std::string_view path, float time, Vector3 value);
  void AddRotation(std::string_view path, float time, Quaternion value);
  void AddEulerRotation(std::string_view path, float time, Vector3 degrees);
  void AddScale(std::string_view path, float time, Vector3 value);
  void AddEvent(float time, std::string operation, OpArg arg = {});

  PartCurves& Part(std::string_view path);
  const PartCurves* FindPart(std::string_view path) const;
  // Playback time to clip time: looping clips wrap, others hold their end.
  float ClipTime(float seconds) const;

  // Does playback from `from` to `to` seconds (unwrapped, from < to) pass `point`? Half-open, so
  // each point is passed once; a looping clip passes it once per loop, a clip that reaches its
  // end passes points at the end too.
  static bool Passes(float from, float to, float point, float length, bool loop);

  static Vector3 Sample(const std::vector<Vector3Key>& keys, float time);
  static Quaternion Sample(const std::vector<RotationKey>& keys, float time);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// The current engine context's clips by name (what AnimatorController states and Animation
// clips without a clip of their own play).
struct AnimationClips {
  // Replaces a clip of the same name.
  static AnimationClipPtr Register(std::shared_ptr<AnimationClip> clip);
  // Null, quietly, if none.
  static AnimationClipPtr Find(std::string_view name);
};

}  // namespace engine

// Blends the poses of the clips an animation player runs and writes them to the parts of its
// object. A part is bound by its path on first use and keeps the pose it had then as its rest
// pose, which fills in where the weights of the clips add up to less than one (a clip fading in
// alone). Where they add up to more, they are normalised. A blend laid over the ones before it in
// the same pose (an animator's upper layer) fills in with what those wrote instead, so a punch
// fades in from the walking arm's swing rather than from the arm at rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class PoseMixer {
 public:
  // A new pose: no part written in it yet.
  void BeginPose();
  // Starts a blend for the parts below `root` (the animated object); `overEarlier`: laid over
  // the blends already applied in this pose.
  void Begin(Transform& root, bool overEarlier = false);
  // Only the parts inside `mask` (see AnimLayer::mask) when one is given.
  void Add(const AnimationClip& clip, float clipSeconds, float weight, const std::vector<std::string>* mask = nullptr);
  static bool InMask(const std::string& path, const std::vector<std::string>& mask);
  // Writes every part some clip animated since Begin.
  void Apply();

 private:
  struct Part {
    std::string path;
    Ref<Transform> target;
    Vector3 restPosition{0, 0, 0}, restScale{1, 1, 1};
    Quaternion restRotation{1, 0, 0, 0};
    bool missing = false;
    Vector3 position{0, 0, 0}, scale{0, 0, 0};
    glm::vec4 rotation{0, 0, 0, 0};
    float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    bool written = false;  // by a blend of the current pose
  };
  Part* Bind(const std::string& path);

  Ref<Transform> root_;
  std::vector<Part> parts_;
  bool overEarlier_ = false;
};

}  // namespace engine

/*
 * Sums weighted clip samples per part and writes the blended result to the transforms. A pose is
 * BeginPose, then one or more rounds of Begin, Add for each clip, and Apply. Add finds parts
 * through Bind, which also records their rest pose, and Apply clears the sums for the next round.
 * The `written` flag lasts from one BeginPose to the next and tells a later round which parts
 * already hold a blended pose.
 */
#include "engine/anim/PoseMixer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
glm::vec4 AsVec(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace

void PoseMixer::BeginPose() {
  for (Part& p : parts_) p.written = false;
}

void PoseMixer::Begin(Transform& root, bool overEarlier) {
  // Bindings and rest poses belong to one root, so another root starts afresh.
  if (root_.Get() != &root) parts_.clear();
  root_ = root;
  overEarlier_ = overEarlier;
  for (Part& p : parts_) p.positionWeight = p.rotationWeight = p.scaleWeight = 0;
}

// Returns the part for a path, or null if the object has none. The pointer is good only until the
// next Bind, which may grow parts_.
PoseMixer::Part* PoseMixer::Bind(const std::string& path) {
  Transform* root = root_.Get();
  if (!root) return nullptr;
  Part* part = nullptr;
  for (Part& p : parts_)
    if (p.path == path) part = &p;
  if (part && part->target) return part;
  Transform* t = path.empty() ? root : root->Find(path);
  if (!part) {
    part = &parts_.emplace_back();
    part->path = path;
  }
  if (!t) {
    // Warns once per missing part, though the search is repeated on each call in case the part
    // appears.
    if (!part->missing)
      log::Warning("Animation on '", root->gameObject().Path(), "': no part '", path, "' to animate");
    part->missing = true;
    return nullptr;
  }
  // A part seen for the first time (or one that came back) rests where it stands now.
  part->target = t;
  part->missing = false;
  part->restPosition = t->localPosition();
  part->restRotation = t->localRotation();
  part->restScale = t->localScale();
  return part;
}

bool PoseMixer::InMask(const std::string& path, const std::vector<std::string>& mask) {
  if (mask.empty()) return true;
  for (const std::string& m : mask)
    if (path == m || (path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/'))
      return true;
  return false;
}

void PoseMixer::Add(const AnimationClip& clip, float seconds, float weight, const std::vector<std::string>* mask) {
  if (!(weight > 0)) return;
  const float time = clip.ClipTime(seconds);
  for (const PartCurves& curves : clip.parts) {
    if (mask && !InMask(curves.path, *mask)) continue;
    Part* p = Bind(curves.path);
    if (!p) continue;
    if (!curves.position.empty()) {
      p->position += AnimationClip::Sample(curves.position, time) * weight;
      p->positionWeight += weight;
    }
    if (!curves.scale.empty()) {
      p->scale += AnimationClip::Sample(curves.scale, time) * weight;
      p->scaleWeight += weight;
    }
    if (!curves.rotation.empty()) {
      glm::vec4 q = AsVec(AnimationClip::Sample(curves.rotation, time));
      // Keep every contribution on the rest pose's side of the sphere so the blend goes the short way.
      if (glm::dot(q, AsVec(p->restRotation)) < 0) q = -q;
      // q and -q are the same rotation, but summing opposite signs would cancel them out.
      p->rotation += q * weight;
      p->rotationWeight += weight;
    }
  }
}

void PoseMixer::Apply() {
  for (Part& p : parts_) {
    Transform* t = p.target.Get();
    if (!t) continue;
    // What shows through where the weights fall short: the pose an earlier blend wrote, or rest.
    const bool under = overEarlier_ && p.written;
    if (p.positionWeight > 0) {
      // A lone weight of 0.3 is filled up with 0.7 of the pose beneath. Weights adding up to 1.5
      // get no fill and are divided by 1.5.
      const float rest = std::max(0.0f, 1 - p.positionWeight);
      const Vector3 fill = under ? t->localPosition() : p.restPosition;
      t->SetLocalPosition((p.position + fill * rest) / std::max(1.0f, p.positionWeight));
    }
    if (p.scaleWeight > 0) {
      const float rest = std::max(0.0f, 1 - p.scaleWeight);
      const Vector3 fill = under ? t->localScale() : p.restScale;
      t->SetLocalScale((p.scale + fill * rest) / std::max(1.0f, p.scaleWeight));
    }
    if (p.rotationWeight > 0) {
      const float rest = std::max(0.0f, 1 - p.rotationWeight);
      glm::vec4 fill = AsVec(under ? t->localRotation() : p.restRotation);
      // The same side of the sphere as the clips' share, which Add kept by the rest pose.
      if (glm::dot(fill, AsVec(p.restRotation)) < 0) fill = -fill;
      glm::vec4 q = p.rotation + fill * rest;
      const float len = glm::length(q);
      // A sum of almost zero length has no direction to normalise, so the old rotation stays. The
      // constructor takes w first, while the vector holds it last.
      if (len > 1e-6f) t->SetLocalRotation(Quaternion(q.w / len, q.x / len, q.y / len, q.z / len));
    }
    if (p.positionWeight > 0 || p.scaleWeight > 0 || p.rotationWeight > 0) p.written = true;
    p.position = p.scale = {0, 0, 0};
    p.rotation = {0, 0, 0, 0};
    p.positionWeight = p.rotationWeight = p.scaleWeight = 0;
  }
}

}  // namespace engine

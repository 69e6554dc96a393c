/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain on every call, with no cached world pose. World setters convert their argument into the
 * parent's space and end in the local setters, which bump the change stamp. The hierarchy part
 * keeps each child's slot number in step with its parent's list, where a removal may leave a null
 * hole until the list is next read through kids(). SetParent ties both halves together by moving
 * the child between lists and then rewriting its local pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {

IRON_CLASS(Transform) {}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
// Normalizing here stops rounding errors from building up when Rotate is called frame after frame.
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}
Vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
// Multiplies scales axis by axis and ignores rotation between levels. A child turned 90 degrees
// about z under a parent scaled (2, 1, 1) still reports 2 on x, though its own x axis is not the
// stretched one.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
void Transform::SetRotation(Quat q) {
  // World rotation is parent times local, so the parent's part is undone on the left: a parent
  // yawed 90 and a wanted yaw of 120 give a local yaw of 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}
Vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(math::Euler(degrees)); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
void Transform::SetForward(Vec3 direction) { SetRotation(math::LookRotation(direction, Vec3(0, 1, 0))); }

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 d = worldPoint - position();
  // The limit applies to the squared distance, so it means a millionth of a unit.
  if (glm::dot(d, d) < 1e-12f) return;  // looking at our own position: keep the rotation
  SetRotation(math::LookRotation(d, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat q = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = math::AngleAxis(degrees, axis);
  // Swings the offset from the point, then turns the object by the same amount, so it keeps the
  // same side towards the point.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
  // The delta is rotated but not scaled: (0, 0, 1) moves one world unit forward even on an object
  // scaled by 5.
  if (space == Space::Self) SetPosition(position() + TransformDirection(delta));
  else SetPosition(position() + delta);
}

// Applies scale, then rotation, then translation, and hands the result to the parent. With scale 2
// and position (1, 0, 0), the local point (1, 0, 0) becomes (3, 0, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, the outermost ancestor first, which the recursion does before
// this level's own steps.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 v = glm::inverse(localRotation_) * (p - localPosition_);
  // A flattened axis has no inverse; it yields 0 rather than an infinity that would spread into
  // positions.
  auto safe = [](float s) { return std::abs(s) < 1e-12f ? 0.f : 1.f / s; };
  return Vec3(v.x * safe(localScale_.x), v.y * safe(localScale_.y), v.z * safe(localScale_.z));
}

Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
Vec3 Transform::TransformVector(Vec3 local) const {
  Vec3 v = localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformVector(v) : v;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A loop in the parent chain would make each upward walk endless. IsChildOf also counts the
  // object itself, so parenting to itself is refused too.
  if (parent && parent->IsChildOf(*this)) {
    log::Error("SetParent: '", gameObject().name(), "' cannot become a child of its own descendant '",
               parent->gameObject().name(), "'");
    return;
  }
  // Read before parent_ changes, since these getters go through the current parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Transform* old = parent_;
  if (old) old->RemoveChild(this);
  parent_ = parent;
  if (parent) parent->AddChild(this);
  if (keepWorldPose) {
    Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
    // Under a parent with zero scale on an axis, the world scale is kept as the local one instead
    // of dividing by zero.
    auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    localScale_ = Vec3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  Touch();
  Engine::Current().ReparentRoot(gameObject(), old);
}

// Each path part is matched against direct children only, and the first sibling with that name
// wins without trying later ones. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->kids())
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  // Called for its side effect: closing gaps renumbers the siblings, so the slot read next is the
  // true index.
  parent_->kids();
  return siblingSlot_;
}

// The index counts positions after this child has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. Larger values are clamped to the end.
void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->kids();
  s.erase(s.begin() + siblingSlot_);
  s.insert(s.begin() + static_cast<long>(std::min(index, s.size())), this);
  parent_->RenumberChildren();
  if (Engine* e = Engine::TryCurrent()) e->HierarchyChanged();
}

void Transform::AddChild(Transform* child) {
  kids();
  child->siblingSlot_ = static_cast<uint32_t>(children_.size());
  children_.push_back(child);
}

// Slots of later siblings stay valid because nothing shifts. Removing B from A, B, C, D leaves a
// hole with slots 0, 2, 3; the next read closes it to 0, 1, 2.
void Transform::RemoveChild(Transform* child) {
  uint32_t at = child->siblingSlot_;
  if (at >= children_.size() || children_[at] != child) {
    // Not where it should be (it was taken out by hand already): look for it.
    kids();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    at = static_cast<uint32_t>(it - children_.begin());
  }
  if (at + 1 == children_.size()) {
    children_.pop_back();
  } else {
    children_[at] = nullptr;
    ++childHoles_;
  }
}

void Transform::CloseChildGaps() const {
  std::erase(children_, nullptr);
  childHoles_ = 0;
  RenumberChildren();
}

// Needs a list without holes, as each entry is dereferenced.
void Transform::RenumberChildren() const {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->siblingSlot_ = static_cast<uint32_t>(i);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

// Summing the chain lets a parent's move show in all its descendants without visiting them: stamps
// 3 and 5 give 8, and 9 once the parent moves. Setters count even when the value is unchanged.
uint64_t Transform::changeStamp() const {
  uint64_t sum = 0;
  for (const Transform* t = this; t; t = t->parent_) sum += t->stamp_;
  return sum;
}

}  // namespace engine

// Position, rotation and scale of an object, and its place in the hierarchy. Axes: x right, y up,
// z forward; angles in degrees; a positive yaw turns right.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

using Vec3 = glm::vec3;
using Quat = glm::quat;

enum class Space { Self, World };

class Transform final : public Component {
  IRON_COMPONENT(Transform, Component)

 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 degrees);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  // Turns the object so its forward axis points along `direction`.
  void SetForward(Vec3 direction);

  void LookAt(Vec3 worldPoint, Vec3 worldUp = {0, 1, 0});
  void LookAt(const Transform& target, Vec3 worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 delta, Space space = Space::Self);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;
  Vec3 TransformVector(Vec3 local) const;
  glm::mat4 localToWorldMatrix() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // keepWorldPose: the object stays where it is in the world (the usual case).
  void SetParent(Transform* parent, bool keepWorldPose = true);
  size_t childCount() const { return kids().size(); }
  Transform* GetChild(size_t index) const { return index < kids().size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return kids(); }
  // Finds a descendant by name or by a path of names ("Canvas/Dialogs/success").
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;  // true for itself too
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Increases whenever this transform or one of its parents moves; physics and rendering use it
  // to notice change.
  uint64_t changeStamp() const;

 private:
  friend class GameObject;
  friend class Engine;
  void Touch() { ++stamp_; }

  // A child leaving only blanks its slot, so removing every child of a big parent stays linear;
  // the list closes up the next time anyone reads it.
  const std::vector<Transform*>& kids() const {
    if (childHoles_) CloseChildGaps();
    return children_;
  }
  std::vector<Transform*>& kids() {
    if (childHoles_) CloseChildGaps();
    return children_;
  }
  void AddChild(Transform* child);
  void RemoveChild(Transform* child);
  void CloseChildGaps() const;
  void RenumberChildren() const;

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  mutable std::vector<Transform*> children_;
  mutable uint32_t childHoles_ = 0;
  mutable uint32_t siblingSlot_ = 0;  // this transform's place in its parent's list
  uint64_t stamp_ = 0;
};

}  // namespace engine

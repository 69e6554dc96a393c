// What a contact hook receives: the other collider, its object and body, and where they touch.
// Valid during the call; keep the references, not the record, if something must last.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  Vector3 point{0};      // world position, midway between the two surfaces
  Vector3 normal{0};     // unit, pointing away from the other collider (towards this one)
  float separation = 0;  // negative while the shapes overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // the other collider's object
  Ref<Rigidbody> rigidbody;    // the other collider's body, none when it is static
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity{0};  // the other's velocity minus this one's, before the step
  Vector3 impulse{0};           // what the solver applied to this side in the step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine

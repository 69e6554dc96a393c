// Small scene pieces for the physics tests: a ground slab, boxes and balls, and a component
// that writes down every contact it hears.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using engine::GameObject;
using engine::Vector3;

// A static slab whose top face is at y = 0.
GameObject& Ground(float half = 50);
GameObject& Ball(const std::string& name, Vector3 at, float radius = 0.5f, bool body = true);
GameObject& Crate(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}, bool body = true);
GameObject& TriggerBox(const std::string& name, Vector3 at, Vector3 size);

struct Heard {
  std::string what;   // hook name
  std::string other;  // the other object's name
  Vector3 normal{0};  // first contact normal (collisions with contacts)
  int contacts = 0;
};

class ContactLog : public engine::Component {
  IRON_COMPONENT(ContactLog, engine::Component)

 public:
  std::vector<Heard> heard;
  std::vector<Heard>* sink = nullptr;  // a copy of every entry, for logs that outlive their object
  int fixedSteps = 0;
  int Count(const std::string& what) const;

  void FixedUpdate() override { ++fixedSteps; }
  void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }

 private:
  void Note(const char* what, engine::Collider& other);
  void Note(const char* what, const engine::Collision& c);
};

}  // namespace physicstest

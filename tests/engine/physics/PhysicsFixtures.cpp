/*
 * Builds the objects that the physics tests share and records the contact hooks they receive. The
 * builders create an object, place it and add a collider, plus a body on request; without one the
 * collider is static. ContactLog turns each hook call into a Heard entry that tests count by hook
 * name.
 */
#include "PhysicsFixtures.h"

#include <algorithm>

using namespace engine;

namespace physicstest {

IRON_CLASS(ContactLog) {}

GameObject& Ground(float half) {
  GameObject& g = GameObject::Create("Ground");
  // The slab is 1 thick, so a centre at -0.5 puts its top at 0.
  g.transform().SetPosition({0, -0.5f, 0});
  g.AddComponent<BoxCollider>().size = {2 * half, 1, 2 * half};
  return g;
}

GameObject& Ball(const std::string& name, Vector3 at, float radius, bool body) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(at);
  g.AddComponent<SphereCollider>().radius = radius;
  if (body) g.AddComponent<Rigidbody>();
  return g;
}

GameObject& Crate(const std::string& name, Vector3 at, Vector3 size, bool body) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(at);
  g.AddComponent<BoxCollider>().size = size;
  if (body) g.AddComponent<Rigidbody>();
  return g;
}

GameObject& TriggerBox(const std::string& name, Vector3 at, Vector3 size) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(at);
  auto& box = g.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return g;
}

int ContactLog::Count(const std::string& what) const {
  return static_cast<int>(
      std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.what == what; }));
}

void ContactLog::Note(const char* what, Collider& other) {
  heard.push_back({what, other.gameObject().name()});
  // The copy goes to a list owned by the test, which stays readable after this component is
  // destroyed.
  if (sink) sink->push_back(heard.back());
}

void ContactLog::Note(const char* what, const Collision& c) {
  Heard h{what, c.gameObject ? c.gameObject->name() : "?"};
  h.contacts = c.contactCount();
  // Without contact points the normal stays zero.
  if (!c.contacts.empty()) h.normal = c.contacts[0].normal;
  heard.push_back(h);
  if (sink) sink->push_back(h);
}

}  // namespace physicstest

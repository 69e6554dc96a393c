/*
 * Ties a scene object to its engine context. Creation, activation and component attachment end in
 * calls on Engine::Current(), so they need a live context. Message delivery and class-name look-up
 * walk the object's own component list and pass over components awaiting destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().ActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  Engine& engine = Engine::Current();
  // Registration assigns the slot and serial; a Ref made from the component before this would hold
  // serial 0 and read as none.
  engine.objects().Register(c);
  components_.push_back(std::move(component));
  engine.OnComponentAttached(c);
}

void GameObject::SendMessage(std::string_view method, OpArg arg) {
  // A receiver may destroy this object, so the Ref is tested before components_ is touched again.
  Ref<GameObject> self(this);
  // Index loop: a receiver may add components; re-check the object after every call.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending()) continue;
    const Operation* op = c->GetClass().FindOperation(method);
    if (!op) continue;
    Engine::Current().Guarded(*c, op->name.c_str(), [&] {
      if (op->isSequence) c->StartCoroutine(op->make(*c, arg));
      else op->call(*c, arg);
    });
    if (!self) return;
  }
}

Component* GameObject::GetComponentByClassName(std::string_view className) const {
  for (const auto& c : components_) {
    if (c->destroyPending()) continue;
    // Climbs the base classes, so a base's name also finds a derived component.
    for (const ClassInfo* k = &c->GetClass(); k; k = k->base())
      if (k->name() == className) return c.get();
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Prepends each ancestor: "success", "Dialogs/success", then "Canvas/Dialogs/success".
  for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace engine

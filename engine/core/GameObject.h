// An object of a scene: name, tag, active flag, one Transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

using SceneId = uint32_t;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Creates an object in the active scene (or under `parent`). While a scene or a template is being
  // built, the new components wake up together when the build ends.
  static GameObject& Create(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  SceneId scene() const { return scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hooks_ = HooksOf<T>();
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) out.push_back(t);
    return out;
  }
  // Self first, then children depth-first in order; inactive objects only if asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component that registered it; no receiver is required.
  void SendMessage(std::string_view method, OpArg arg = {});

  // Class-name based look-up, for the console and inspector.
  Component* GetComponentByClassName(std::string_view className) const;

  // Hierarchy path from the scene root, "Canvas/Dialogs/success".
  std::string Path() const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  GameObject() = default;

  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    return h;
  }

  void Attach(std::unique_ptr<Component> component);

  // Visits self and descendants depth-first until `visit` returns false.
  template <class F>
  bool VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->children())
      if (!child->gameObject().VisitTree(includeInactive, visit)) return false;
    return true;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool tearingDown_ = false;
  SceneId scene_ = 0;
  uint32_t rootSlot_ = 0;  // place in its scene's root list while it is a root
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

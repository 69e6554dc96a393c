// Templates: named factories that build a fresh copy of an object with its authored values.
// Content registers them with the engine context; components keep a TemplateRef (by name).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Builds the object (with GameObject::Create) and returns it. Children and components made here
// wake up together once the build returns and the copy is posed.
using TemplateBuilder = std::function<GameObject&()>;

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::string name) : name_(std::move(name)) {}
  TemplateRef(const char* name) : name_(name) {}
  const std::string& name() const { return name_; }
  bool IsSet() const { return !name_.empty(); }
  // True when a template of this name is registered in the current engine context.
  bool Exists() const;
  explicit operator bool() const { return Exists(); }
  bool operator==(const TemplateRef&) const = default;

 private:
  std::string name_;
};

void RegisterTemplate(const std::string& name, TemplateBuilder builder);

// Null (with an error line) if the template is unknown.
GameObject* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
// At the pose the template authored (local to `parent` if one is given).
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);

// Deferred to the end of the frame (or `delay` seconds of scaled time later). Children go first;
// destroying twice is harmless.
void Destroy(Object* target, float delay = 0);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0) {
  Destroy(static_cast<Object*>(target.Get()), delay);
}
inline void Destroy(GameObject& target, float delay = 0) { Destroy(static_cast<Object*>(&target), delay); }
void DestroyImmediate(Object* target);

void DontDestroyOnLoad(GameObject& object);

// Look-ups over the loaded scenes, in hierarchy order; active objects only unless asked.
GameObject* Find(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
// Visits every object of the loaded scenes (and the surviving ones) in hierarchy order.
void ForEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive = false);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        found = o.GetComponent<T>();
        if (found && !includeInactive && !found->enabled()) found = nullptr;
        return found == nullptr;
      },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachObject(
      [&](GameObject& o) {
        for (T* c : o.GetComponents<T>())
          if (includeInactive || c->enabled()) out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine

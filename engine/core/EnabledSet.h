// The components of one class that are enabled on active objects, per engine context, so code
// that runs every frame (the renderer, a camera rig) finds its cameras, lights and renderers
// without walking the scene. The class joins in its OnEnable and leaves in its OnDisable
// (a subclass that overrides those calls the base's); a component is in at most one set.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class EnabledSetBase : public EngineSystem {
 public:
  size_t size() const { return items_.size(); }

 protected:
  void Insert(Component& c);
  void Erase(Component& c);
  // The members in hierarchy order, left out those whose object is being destroyed. Sorted
  // again only when a member joined or left or the hierarchy order moved.
  const std::vector<Component*>& Ordered();
  std::vector<Component*> items_;  // in no particular order

 private:
  std::vector<Component*> ordered_, filtered_;
  bool orderedValid_ = false;
  uint64_t orderedStamp_ = 0;
};

template <class T>
class EnabledSet final : public EnabledSetBase {
 public:
  static void Add(T& c) {
    if (Engine* e = Engine::TryCurrent()) e->System<EnabledSet>().Insert(c);
  }
  static void Remove(T& c) {
    if (Engine* e = Engine::TryCurrent())
      if (auto* s = e->FindSystem<EnabledSet>()) s->Erase(c);
  }
  // Every member, in no particular order (includes those being destroyed this frame).
  template <class F>
  static void ForEach(F&& visit) {
    if (Engine* e = Engine::TryCurrent())
      if (auto* s = e->FindSystem<EnabledSet>())
        for (size_t i = 0; i < s->items_.size(); ++i) visit(*static_cast<T*>(s->items_[i]));
  }
  static std::vector<T*> InHierarchyOrder() {
    std::vector<T*> out;
    if (Engine* e = Engine::TryCurrent())
      if (auto* s = e->FindSystem<EnabledSet>())
        for (Component* c : s->Ordered()) out.push_back(static_cast<T*>(c));
    return out;
  }
  static size_t Count() {
    Engine* e = Engine::TryCurrent();
    auto* s = e ? e->FindSystem<EnabledSet>() : nullptr;
    return s ? s->size() : 0;
  }
};

}  // namespace engine

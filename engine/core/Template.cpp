/*
 * Gives game code free functions for making, destroying and finding objects, all carried out by
 * the current Engine. Instantiation and destruction forward to it directly, except that a delayed
 * destruction waits in the scheduler first. The searches share one pattern: a visitor runs over
 * the hierarchy and returns false to stop once it has a result.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

bool TemplateRef::Exists() const {
  Engine* e = Engine::TryCurrent();
  // TryCurrent gives null when no context exists, so the answer is then false.
  return e && !name_.empty() && e->FindTemplate(name_) != nullptr;
}

void RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  Engine::Current().RegisterTemplate(name, std::move(builder));
}

GameObject* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  return Engine::Current().InstantiateTemplate(tmpl, &position, &rotation, parent);
}

GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent) {
  return Engine::Current().InstantiateTemplate(tmpl, nullptr, nullptr, parent);
}

void Destroy(Object* target, float delay) {
  if (!target) return;
  Engine& e = Engine::Current();
  if (delay > 0) {
    // The target may go before the delay ends; the Ref then resolves to null and the action does
    // nothing.
    Ref<Object> ref(target);
    e.scheduler().ScheduleAction(delay, ref, [ref] {
      if (Object* o = ref.Get()) Engine::Current().Destroy(*o);
    });
    return;
  }
  e.Destroy(*target);
}

void DestroyImmediate(Object* target) {
  if (target) Engine::Current().DestroyImmediate(*target);
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().MarkSurvivor(object); }

void ForEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
  // A named std::function lets the lambda call itself. An inactive object returns true, which
  // skips its subtree but lets its siblings be visited; false from the visitor unwinds the whole
  // walk.
  std::function<bool(GameObject&)> walk = [&](GameObject& g) -> bool {
    if (!includeInactive && !g.activeInHierarchy()) return true;
    if (!visit(g)) return false;
    for (Transform* c : g.transform().children())
      if (!walk(c->gameObject())) return false;
    return true;
  };
  Engine::Current().ForEachRoot(walk);
}

GameObject* Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    // Splits at the first slash: "Canvas/Dialogs/success" gives root "Canvas" and rest
    // "Dialogs/success".
    std::string_view rootName = nameOrPath.substr(0, nameOrPath.find('/'));
    std::string_view rest = nameOrPath.substr(nameOrPath.find('/') + 1);
    Engine::Current().ForEachRoot([&](GameObject& r) {
      if (r.name() != rootName) return true;
      if (Transform* t = r.transform().Find(rest); t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
      // A root of the right name without an active match doesn't end the search, as another root
      // may share that name.
      return found == nullptr;
    });
    return found;
  }
  ForEachObject([&](GameObject& g) {
    if (g.name() == nameOrPath) found = &g;
    return found == nullptr;
  });
  return found;
}

GameObject* FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& g) {
    if (g.CompareTag(tag)) found = &g;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& g) {
    if (g.CompareTag(tag)) out.push_back(&g);
    // Always true, so the walk goes on past each match.
    return true;
  });
  return out;
}

}  // namespace engine

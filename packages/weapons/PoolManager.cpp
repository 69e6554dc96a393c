/*
 * Recycles objects by moving them in and out of an inactive storage object. Spawn asks IsPooled,
 * takes a living copy from the template's parked list or builds one, poses it and detaches it from
 * storage; Despawn marks it parked and puts it back. The pooled_ flag on each ObjectPool and the
 * parked_ lists have to change together, and templateName decides which list a copy returns to.
 */
#include "packages/weapons/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace packages::weapons {

engine::Ref<PoolManager> PoolManager::instance;

IRON_CLASS(PoolManager) {}

void PoolManager::Awake() { instance = this; }

void PoolManager::OnDestroy() {
  // Clears the global only while it still points here, so a manager that registered later stays
  // reachable.
  if (instance == this) instance.Reset();
}

engine::GameObject& PoolManager::Storage() {
  // Created on first use, and again if the earlier storage object is gone.
  if (engine::GameObject* s = storage_.Get()) return *s;
  engine::GameObject& s = engine::GameObject::Create("Pooled", &transform());
  // Parked copies sit under an inactive parent: they keep their own active flag, get no frame
  // steps, and wake up (or are enabled again) the moment they are taken out.
  s.SetActive(false);
  storage_ = &s;
  return s;
}

// Building straight under the inactive storage keeps a new copy from waking before Spawn has posed
// it.
engine::GameObject* PoolManager::Build(const engine::TemplateRef& tmpl) {
  return engine::Instantiate(tmpl, &Storage().transform());
}

void PoolManager::Park(engine::GameObject& object, ObjectPool& pool) {
  pool.pooled_ = true;
  object.transform().SetParent(&Storage().transform(), true);
  parked_[pool.templateName].emplace_back(&object);
}

bool PoolManager::IsPooled(const engine::TemplateRef& tmpl) {
  if (!tmpl.IsSet()) return false;
  if (auto it = pooled_.find(tmpl.name()); it != pooled_.end()) return it->second;
  engine::GameObject* probe = Build(tmpl);
  // No answer is cached here, which is also why Spawn's "not pooled" warning stays silent for an
  // unknown template.
  if (!probe) return false;  // unknown template: Instantiate said so; ask again if it appears later
  ObjectPool* pool = probe->GetComponent<ObjectPool>();
  pooled_[tmpl.name()] = pool != nullptr;
  if (!pool) {
    engine::Destroy(*probe);
    return false;
  }
  pool->templateName = tmpl.name();
  // The probe is kept, so the first Spawn of a pooled template takes this copy instead of building
  // a second.
  Park(*probe, *pool);
  return true;
}

engine::GameObject* PoolManager::Spawn(const engine::TemplateRef& tmpl, engine::Vec3 position,
                                       engine::Quat rotation) {
  if (!IsPooled(tmpl)) {
    if (tmpl.IsSet() && pooled_.count(tmpl.name()))
      engine::log::Warning("PoolManager on '", gameObject().name(), "': template '", tmpl.name(),
                           "' is not pooled; spawning a plain copy");
    return engine::Instantiate(tmpl, position, rotation);
  }
  engine::GameObject* object = nullptr;
  auto& list = parked_[tmpl.name()];
  // Newest copy first; references whose object was destroyed while parked come back null and are
  // dropped.
  while (!object && !list.empty()) {
    object = list.back().Get();
    list.pop_back();
  }
  if (!object) object = Build(tmpl);
  if (!object) return nullptr;
  ObjectPool* pool = object->GetComponent<ObjectPool>();
  if (pool) {
    pool->templateName = tmpl.name();
    pool->pooled_ = false;
  }
  // Pose first, then out of storage: OnEnable already sees where the copy stands.
  object->transform().SetPositionAndRotation(position, rotation);
  object->transform().SetParent(nullptr, true);
  return object;
}

void PoolManager::Despawn(engine::GameObject& object) {
  ObjectPool* pool = object.GetComponent<ObjectPool>();
  if (!pool) {
    engine::log::Warning("PoolManager on '", gameObject().name(), "': '", object.name(),
                         "' has no ObjectPool; destroying it");
    engine::Destroy(object);
    return;
  }
  // Parking twice would list the object twice, and two later spawns would then share one copy.
  if (pool->pooled_) return;  // already parked
  Park(object, *pool);
}

size_t PoolManager::parkedCount(const std::string& templateName) const {
  auto it = parked_.find(templateName);
  if (it == parked_.end()) return 0;
  size_t n = 0;
  for (const auto& r : it->second)
    if (r) ++n;
  return n;
}

}  // namespace packages::weapons

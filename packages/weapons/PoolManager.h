// Keeps parked copies of pooled templates and hands them out again, so effects and projectiles
// that come and go all the time are not rebuilt on every use. A template is pooled when the object
// it builds carries an ObjectPool. Parked copies wait, inactive, under this object.
//   instance  the pool manager of the loaded scenes, if any
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "packages/weapons/ObjectPool.h"

namespace packages::weapons {

class PoolManager : public engine::Component {
  IRON_COMPONENT(PoolManager, engine::Component)

 public:
  static engine::Ref<PoolManager> instance;

  void Awake() override;
  void OnDestroy() override;

  // Whether copies of this template carry an ObjectPool. The first question about a template
  // builds one parked copy to find out; a copy without one is thrown away at once.
  bool IsPooled(const engine::TemplateRef& tmpl);
  // A parked copy moved into place and activated, or a fresh one; null if the template is unknown.
  engine::GameObject* Spawn(const engine::TemplateRef& tmpl, engine::Vec3 position, engine::Quat rotation);
  // Parks the object for later spawns. An object without ObjectPool is destroyed instead.
  void Despawn(engine::GameObject& object);

  size_t parkedCount(const std::string& templateName) const;

 private:
  engine::GameObject& Storage();
  engine::GameObject* Build(const engine::TemplateRef& tmpl);
  void Park(engine::GameObject& object, ObjectPool& pool);

  engine::Ref<engine::GameObject> storage_;
  std::unordered_map<std::string, bool> pooled_;  // answers of IsPooled, per template name
  std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> parked_;
};

}  // namespace packages::weapons

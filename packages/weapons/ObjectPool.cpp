#include "packages/weapons/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "packages/weapons/PoolManager.h"

namespace packages::weapons {

IRON_CLASS(ObjectPool) {
  c.Op("ReturnToPool", &ObjectPool::ReturnToPool);
  c.Field("templateName", &ObjectPool::templateName);
}

void ObjectPool::ReturnToPool() {
  if (PoolManager* manager = PoolManager::instance.Get()) {
    manager->Despawn(gameObject());
    return;
  }
  // No manager in this scene: hiding is the nearest thing to parking.
  gameObject().SetActive(false);
}

}  // namespace packages::weapons

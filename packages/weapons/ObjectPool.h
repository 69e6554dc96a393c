// Marks an object as pooled: when it is done it goes back to the pool manager to be spawned
// again, instead of being destroyed.
//   templateName  the template this object was built from; the pool it returns to
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace packages::weapons {

class ObjectPool : public engine::Component {
  IRON_COMPONENT(ObjectPool, engine::Component)

 public:
  std::string templateName;

  // Hands the object back: parked in the pool manager if there is one, otherwise just hidden.
  void ReturnToPool();
  bool pooled() const { return pooled_; }

 private:
  friend class PoolManager;
  bool pooled_ = false;  // parked, waiting to be spawned
};

}  // namespace packages::weapons

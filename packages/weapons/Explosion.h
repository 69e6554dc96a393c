// A blast: hurts every damage receiver within its radius once, the full damage at the centre
// falling off linearly to nothing at the edge (measured to the nearest point of the receiver's
// colliders). Rockets set it off where they hit; an authored explosion goes off on its own when
// it is spawned.
//   damage      damage at the centre
//   radius      metres
//   targetTags  tags it may hurt; empty: anything but its owner
//   owner       who caused it; never hurt by it
//   explodeOnSpawn  go off in the first frame after it is spawned
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace packages::weapons {

class Explosion : public engine::Component {
  IRON_COMPONENT(Explosion, engine::Component)

 public:
  int32_t damage = 50;
  float radius = 5;
  std::vector<std::string> targetTags;
  engine::Ref<engine::GameObject> owner;
  bool explodeOnSpawn = true;

  // Damage a receiver `distance` metres from the centre takes.
  int32_t DamageAt(float distance) const;
  // Goes off now, at the object's position; returns how many receivers it hurt. Once per spawn.
  int Explode();

  void OnEnable() override;
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace packages::weapons

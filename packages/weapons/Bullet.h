// A fast shot that travels by ray casts: every physics step it looks along the stretch it is about
// to cover and hits the first collider there (triggers are passed through).
//   speed  metres per second along its forward axis
#pragma once

#include "packages/weapons/Projectile.h"

namespace packages::weapons {

class Bullet : public Projectile {
  IRON_COMPONENT(Bullet, Projectile)

 public:
  float speed = 120;

  void Launch(engine::Vector3 position, engine::Quaternion rotation, float speedOverride) override;
  void FixedUpdate() override;
};

}  // namespace packages::weapons

// A slow shot with a body: it flies on a rigid body at a fixed speed (no gravity), trailing its
// authored smoke, and blows up at the first thing it meets, spawning its explosion there. The
// explosion takes the rocket's damage, tags and owner when it carries an Explosion.
//   speed      metres per second along its forward axis
//   explosion  template spawned where it blows up; without an Explosion on it the rocket hurts
//              what it hit directly with its damage
// When it blows up on an object, its components hear "OnRocketHit" first, with hitObject set.
#pragma once

#include "engine/core/Template.h"
#include "packages/weapons/Projectile.h"

namespace engine {
class Rigidbody;
}

namespace packages::weapons {

class Rocket : public Projectile {
  IRON_COMPONENT(Rocket, Projectile)

 public:
  float speed = 40;
  engine::TemplateRef explosion;
  engine::Ref<engine::GameObject> hitObject;  // what it blew up on last; none: nothing

  void Launch(engine::Vector3 position, engine::Quaternion rotation, float speedOverride) override;
  // Blows up at `point`, `hit` being what it struck (may be null).
  void Detonate(engine::Vector3 point, engine::GameObject* hit);

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool Mine(const engine::GameObject& object) const;
};

}  // namespace packages::weapons

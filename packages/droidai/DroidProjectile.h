// Base of the shots droid weapons fire. Each time it is enabled it notes its spawn time, resets
// its travel and shows itself; every frame until it has collided it moves, then looks for a hit
// with a sphere of collisionRadius, and explodes on a hit, when its lifetime has passed or when
// it has travelled maxDistance. Only objects tagged targetTag are hurt (through the weapons'
// damage receiver, or a droid health); anything else solid just stops it.
//   speed, lifetime, maxDistance, damage, force, collisionRadius
//   explosion  template spawned where it explodes; optional
//   targetTag  tag of what it may hurt
//   owner      the droid that fired it (set by the weapon); never hit
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace packages::droidai {

class DroidProjectile : public engine::Component {
  IRON_COMPONENT(DroidProjectile, engine::Component)

 public:
  float speed = 10;
  float lifetime = 0.5f;
  float maxDistance = 10000;
  float damage = 5;
  float damageScale = 1;  // the firing weapon's, set every shot
  float force = 5;
  float collisionRadius = 1;
  engine::TemplateRef explosion;
  std::string targetTag = "Player";
  engine::Ref<engine::GameObject> owner;

  void OnEnable() override;
  void Update() override;

  bool collided() const { return collided_; }
  float travelled() const { return travelled_; }
  float spawnTime() const { return spawnTime_; }

 protected:
  // The enable step: arms the shot for a new flight.
  virtual void Arm();
  // Straight ahead at speed; adds the distance flown to the travel.
  virtual void Move();
  void AddTravel(float metres) { travelled_ += metres; }

 private:
  engine::GameObject* FindHit() const;
  void Explode(engine::GameObject* hit);

  float spawnTime_ = 0;
  float travelled_ = 0;
  bool collided_ = false;
};

}  // namespace packages::droidai

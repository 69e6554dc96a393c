// The homing droid shot: it speeds up to its cruise speed, turns towards the player (at half the
// rate while the player is behind it), weaves from side to side and dips onto a target it has
// nearly reached. Without a player it flies straight.
//   acceleration   how fast the speed approaches the cruise speed
//   seekPrecision  turning rate towards the target
//   noise          amplitude of the sideways weave
#pragma once

#include "engine/physics/Collider.h"
#include "packages/droidai/DroidProjectile.h"

class ProjectileTargetable : public packages::droidai::DroidProjectile {
  IRON_COMPONENT(ProjectileTargetable, packages::droidai::DroidProjectile)

 public:
  float acceleration = 1;
  float seekPrecision = 1.3f;
  float noise = 0;

  ProjectileTargetable();
  engine::Vector3 direction() const { return dir; }
  float speedNow() const { return currentSpeed; }

 protected:
  void Arm() override;
  void Move() override;

 private:
  engine::Vector3 dir{0, 0, 1};
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::Collider> targetCollider;
  float currentSpeed = 0;
};

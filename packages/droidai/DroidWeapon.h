// A droid's gun, on the droid's root object. It hits what its muzzle can see: the range test
// wants the target's collider inside the view cone about the droid's forward axis, within range,
// with nothing solid in between. Fire may be called every frame; it shoots once per cooldown.
//   muzzle      where shots leave, and which way; none: this object
//   projectile  template of the shot (a DroidProjectile)
//   cooldown    seconds between shots
//   range       metres
//   viewAngle   full angle of the cone, degrees
//   aimPart     the part Seek turns towards the target (a gun mount); none: no aiming
//   seekSpeed   degrees per second the aim part turns
//   seekLimit   degrees the aim part may turn away from the droid's forward axis
//   damageScale multiplies the damage of every shot (harder modes)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace packages::droidai {

class DroidWeapon : public engine::Component {
  IRON_COMPONENT(DroidWeapon, engine::Component)

 public:
  engine::Ref<engine::Transform> muzzle;
  engine::TemplateRef projectile;
  float cooldown = 1;
  float damageScale = 1;
  float range = 20;
  float viewAngle = 90;
  engine::Ref<engine::Transform> aimPart;
  float seekSpeed = 120;
  float seekLimit = 30;

  void Start() override;

  bool IsInRange(const engine::Collider* target) const;
  void Seek(const engine::Collider* target);
  // Fires one shot when the cooldown has passed; true if it fired.
  bool Fire();

  int shotsFired() const { return shotsFired_; }
  engine::Vector3 muzzlePosition() const;

 private:
  double lastShot_ = -1e9;
  int shotsFired_ = 0;
};

}  // namespace packages::droidai

// A gun: fires one projectile of its template per shot through the pool, at most once per
// fire-rate interval, while it has ammunition. With autoFire it shoots by itself every frame it is
// enabled (turrets and armed enemies switch it on and off as a component).
//   fireRate        seconds that must have passed since the previous shot (strictly more)
//   projectile      template of the shot (a Bullet, a Rocket or any Projectile)
//   ammo            rounds left; negative: unlimited
//   ammoMax         magazine size a reload refills to; 0 or less: no reloads
//   reloadTime      seconds an empty magazine takes to refill
//   autoFire        shoot every frame while enabled
//   muzzle          where shots leave and which way; none: this object
//   muzzleEffect    template spawned at the muzzle per shot; optional
//   shootSound, audioSource  played once per shot; source none: the one on this object, if any
//   targetTags      tags the shots may hurt (handed to each projectile; empty: the projectile's own)
//   spread          half-angle in degrees of the random cone shots leave in
//   projectileSpeed speed handed to each shot; 0: the projectile's own
//   aimTarget       optional; auto-fire aims the shots at it
//   aimShots        every shot (not only auto-fire's) heads for aimTarget while it is set
//   damageScale     multiplies the damage of every shot it fires (harder modes)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::weapons {

class WeaponLauncher : public engine::Component {
  IRON_COMPONENT(WeaponLauncher, engine::Component)

 public:
  float damageScale = 1;
  bool aimShots = false;
  float fireRate = 0.2f;
  engine::TemplateRef projectile;
  int32_t ammo = -1;
  int32_t ammoMax = 0;
  float reloadTime = 2;
  bool autoFire = false;
  engine::Ref<engine::Transform> muzzle;
  engine::TemplateRef muzzleEffect;
  engine::AudioClipPtr shootSound;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::string> targetTags;
  float spread = 0;
  float projectileSpeed = 0;
  engine::Ref<engine::Transform> aimTarget;

  // Fires one shot if more than fireRate seconds passed since the last one, it has ammunition and
  // it is active and enabled. True if it fired.
  bool Shoot();
  // Refills the magazine to ammoMax.
  void Reload();
  // Whether a Shoot now would fire.
  bool CanShoot() const;
  // Who its shots belong to: the nearest object up from the launcher (its own included) that can
  // be hit, else the object it is mounted on below the scene's top object.
  engine::GameObject& Shooter();

  int32_t shotsFired() const { return shotsFired_; }
  // The shot fired last, while it lives.
  engine::GameObject* lastShot() const { return lastProjectile_.Get(); }

  void Update() override;

 private:
  engine::Quaternion AimRotation(const engine::Transform& from) const;

  double lastShotTime_ = -1e9;
  int32_t shotsFired_ = 0;
  bool reloading_ = false;
  engine::Ref<engine::GameObject> lastProjectile_;
};

}  // namespace packages::weapons

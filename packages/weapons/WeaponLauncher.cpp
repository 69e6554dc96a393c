#include "packages/weapons/WeaponLauncher.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "packages/weapons/DamageReceiver.h"
#include "packages/weapons/PoolManager.h"
#include "packages/weapons/Projectile.h"

namespace packages::weapons {

IRON_CLASS(WeaponLauncher) {
  c.Op("Shoot", &WeaponLauncher::Shoot);
  c.Op("Reload", &WeaponLauncher::Reload);
  c.Field("fireRate", &WeaponLauncher::fireRate);
  c.Field("damageScale", &WeaponLauncher::damageScale);
  c.Field("aimShots", &WeaponLauncher::aimShots);
  c.Field("ammo", &WeaponLauncher::ammo);
  c.Field("ammoMax", &WeaponLauncher::ammoMax);
  c.Field("reloadTime", &WeaponLauncher::reloadTime);
  c.Field("autoFire", &WeaponLauncher::autoFire);
  c.Field("spread", &WeaponLauncher::spread);
  c.Field("projectileSpeed", &WeaponLauncher::projectileSpeed);
  c.Field("shotsFired", &WeaponLauncher::shotsFired_);
}

bool WeaponLauncher::CanShoot() const {
  // Only exactly 0 blocks firing; a negative count passes as unlimited.
  if (!isActiveAndEnabled() || ammo == 0) return false;
  // Strictly more than the interval: two shoots in the same instant never both fire.
  return static_cast<double>(engine::Time::time()) - lastShotTime_ > static_cast<double>(fireRate);
}

engine::Quaternion WeaponLauncher::AimRotation(const engine::Transform& from) const {
  engine::Quaternion rotation = from.rotation();
  if (autoFire || aimShots) {
    if (const engine::Transform* target = aimTarget.Get()) {
      const engine::Vector3 to = target->position() - from.position();
      if (engine::math::Magnitude(to) > engine::math::kEpsilon) rotation = engine::math::LookRotation(to);
    }
  }
  if (spread > 0) {
    const float yaw = engine::Random::Range(-spread, spread);
    const float pitch = engine::Random::Range(-spread, spread);
    rotation = rotation * engine::math::Euler(pitch, yaw, 0);
  }
  return rotation;
}

bool WeaponLauncher::Shoot() {
  if (!CanShoot()) return false;
  if (!projectile.IsSet()) {
    engine::log::Warning("WeaponLauncher on '", gameObject().name(), "': no projectile template");
    lastShotTime_ = engine::Time::time();  // once per interval, not every frame
    return false;
  }
  const engine::Transform& from = muzzle ? *muzzle.Get() : transform();
  const engine::Vector3 position = from.position();
  const engine::Quaternion rotation = AimRotation(from);

  engine::GameObject* shot = nullptr;
  if (PoolManager* pools = PoolManager::instance.Get())
    shot = pools->Spawn(projectile, position, rotation);
  else
    shot = engine::Instantiate(projectile, position, rotation);
  lastShotTime_ = engine::Time::time();
  if (!shot) return false;  // unknown template; Instantiate logged it

  ++shotsFired_;
  lastProjectile_ = shot;
  if (Projectile* p = shot->GetComponent<Projectile>()) {
    // The shot belongs to its shooter: no part of it is hit, and the damage record names it.
    p->owner = &Shooter();
    if (!targetTags.empty()) p->targetTags = targetTags;
    p->damageScale = damageScale;
    p->Launch(position, rotation, projectileSpeed);
  }
  if (ammo > 0 && --ammo == 0 && ammoMax > 0 && !reloading_) {
    reloading_ = true;
    Invoke("Reload", reloadTime);
  }
  if (muzzleEffect.IsSet()) {
    if (PoolManager* pools = PoolManager::instance.Get())
      pools->Spawn(muzzleEffect, position, rotation);
    else
      engine::Instantiate(muzzleEffect, position, rotation);
  }
  if (shootSound) {
    engine::AudioSource* source = audioSource ? audioSource.Get() : GetComponent<engine::AudioSource>();
    if (source) source->PlayOneShot(shootSound);
  }
  return true;
}

engine::GameObject& WeaponLauncher::Shooter() {
  // The nearest object up from here that can itself be hit (the tank, the soldier, the robot):
  // never the group a level keeps its enemies in, which would shield the whole group from the
  // shot and name the group as who fired.
  if (DamageReceiver* hittable = gameObject().GetComponentInParent<DamageReceiver>()) return hittable->gameObject();
  // Nothing to hit (a hazard's gun): the thing it is mounted on, just below the scene's top.
  engine::Transform* t = &transform();
  while (t->parent() && t->parent()->parent()) t = t->parent();
  return t->gameObject();
}

void WeaponLauncher::Reload() {
  reloading_ = false;
  // Without a magazine size the count stays as it is.
  if (ammoMax > 0) ammo = ammoMax;
}

void WeaponLauncher::Update() {
  // Called every frame; CanShoot does the pacing.
  if (autoFire) Shoot();
}

}  // namespace packages::weapons

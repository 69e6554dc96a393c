/*
 * Moves a bullet by casting a ray along each physics step's path, so a fast one can't jump through
 * a thin collider between two positions. The first hit outside the owner's hierarchy ends the
 * flight.
 */
#include "packages/weapons/Bullet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace packages::weapons {

IRON_CLASS(Bullet) { c.Field("speed", &Bullet::speed); }

void Bullet::Launch(engine::Vector3 position, engine::Quaternion rotation, float speedOverride) {
  Projectile::Launch(position, rotation, speedOverride);
  // FixedUpdate steps by this field, so the override has to be stored here; zero or less keeps the
  // current speed.
  if (speedOverride > 0) speed = speedOverride;
}

void Bullet::FixedUpdate() {
  if (finished_) return;
  const float step = speed * engine::Time::fixedDeltaTime();
  const engine::Vector3 from = transform().position();
  const engine::Vector3 dir = transform().forward();
  engine::RaycastHit hit;
  // The shooter's own colliders are skipped: cast again from just past them.
  engine::Vector3 origin = from;
  float left = step;
  for (int guard = 0; guard < 4 && left > 0; ++guard) {
    if (!engine::Physics::Raycast(origin, dir, hit, left)) break;
    engine::Collider* collider = hit.collider.Get();
    engine::GameObject* other = collider ? &collider->gameObject() : nullptr;
    const engine::GameObject* who = owner.Get();
    if (other && who && other->transform().IsChildOf(who->transform())) {
      // With 2 m left and an own collider at 0.3 m, the next cast starts 0.31 m on with 1.69 m
      // left.
      const float skip = hit.distance + 0.01f;
      origin += dir * skip;
      left -= skip;
      continue;
    }
    if (other) HitObject(*other, damage);
    SpawnAt(hitEffect, hit.point, engine::math::LookRotation(hit.normal));
    // Moved before Finish, so the bullet ends at the point of impact.
    transform().SetPosition(hit.point);
    Finish();
    return;
  }
  transform().SetPosition(from + dir * step);
}

}  // namespace packages::weapons

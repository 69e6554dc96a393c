/*
 * Flies a shot and turns its first valid contact into a blast. Launch sets the body moving,
 * FixedUpdate casts ahead and renews the velocity, and either that cast or OnCollisionEnter leads
 * to Detonate. Detonate notifies listeners, spawns and configures the explosion or falls back to a
 * direct hit, then calls Finish. The inherited finished_ flag keeps the two detection paths from
 * both setting it off.
 */
#include "packages/weapons/Rocket.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "packages/weapons/Explosion.h"
#include "packages/weapons/PoolManager.h"

namespace packages::weapons {

IRON_CLASS(Rocket) {
  c.Field("speed", &Rocket::speed);
}

// Covers the owner and everything below it in the hierarchy; without a living owner nothing counts
// as its own.
bool Rocket::Mine(const engine::GameObject& object) const {
  const engine::GameObject* who = owner.Get();
  return who && object.transform().IsChildOf(who->transform());
}

void Rocket::Launch(engine::Vector3 position, engine::Quaternion rotation, float speedOverride) {
  Projectile::Launch(position, rotation, speedOverride);
  if (speedOverride > 0) speed = speedOverride;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->useGravity = false;
    body->SetVelocity(transform().forward() * speed);
    body->SetAngularVelocity({0, 0, 0});
  }
}

void Rocket::FixedUpdate() {
  if (finished_) return;
  // The body flies it; the cast ahead makes sure a fast rocket never slips through a thin wall.
  const float step = speed * engine::Time::fixedDeltaTime();
  const engine::Vector3 dir = transform().forward();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position(), dir, hit, step)) {
    engine::Collider* collider = hit.collider.Get();
    engine::GameObject* other = collider ? &collider->gameObject() : nullptr;
    if (other && other != &gameObject() && !Mine(*other)) {
      Detonate(hit.point, other);
      return;
    }
  }
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>())
    body->SetVelocity(dir * speed);
  else
    transform().SetPosition(transform().position() + dir * step);
}

void Rocket::OnCollisionEnter(const engine::Collision& collision) {
  if (finished_) return;
  engine::GameObject* other = collision.gameObject.Get();
  if (other && Mine(*other)) return;
  // A collision without contact points blows up at the rocket's own position.
  const engine::Vector3 point =
      collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  Detonate(point, other);
}

void Rocket::Detonate(engine::Vector3 point, engine::GameObject* hit) {
  if (finished_) return;
  // Stored before the message goes out, because listeners can only learn from this field what was
  // struck.
  hitObject = hit;
  if (hit) {
    SendMessage("OnRocketHit");
    if (finished_) return;  // a listener may have ended it
  }
  engine::GameObject* blast = nullptr;
  if (explosion.IsSet()) {
    if (PoolManager* pools = PoolManager::instance.Get())
      blast = pools->Spawn(explosion, point, engine::math::Identity());
    else
      blast = engine::Instantiate(explosion, point, engine::math::Identity());
  }
  Explosion* boom = blast ? blast->GetComponent<Explosion>() : nullptr;
  // Explode reads these values immediately, so they have to be in place first. Calling it here
  // also makes the blast's own explodeOnSpawn step do nothing, since it has already gone off.
  if (boom) {
    boom->damage = damage;
    boom->owner = owner;
    if (!targetTags.empty()) boom->targetTags = targetTags;
    boom->Explode();
  } else if (hit) {
    // The direct hit still passes the owner and tag checks inside HitObject.
    HitObject(*hit, damage);
  }
  SpawnAt(hitEffect, point, transform().rotation());
  // Stopped before Finish, so a pooled copy is not parked with its flight velocity.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0, 0});
  Finish();
}

}  // namespace packages::weapons

/*
 * Carries a droid's shot from launch to explosion. Enabling arms it, then each frame Update moves
 * it, tests a sphere at its new place and ends the flight on a hit, on age or on distance. Explode
 * spawns the effect, pushes and hurts what was hit, and gives the object back to its pool or
 * destroys it. The collided flag stops further frames until the next enable clears it, so one
 * pooled object can fly many times.
 */
#include "packages/droidai/DroidProjectile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "packages/droidai/Health.h"
#include "packages/weapons/DamageReceiver.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/PoolManager.h"

namespace packages::droidai {

IRON_CLASS(DroidProjectile) {
  c.Field("speed", &DroidProjectile::speed);
  c.Field("lifetime", &DroidProjectile::lifetime);
  c.Field("maxDistance", &DroidProjectile::maxDistance);
  c.Field("damage", &DroidProjectile::damage);
  c.Field("force", &DroidProjectile::force);
  c.Field("collisionRadius", &DroidProjectile::collisionRadius);
  c.Field("targetTag", &DroidProjectile::targetTag);
  c.Field("owner", &DroidProjectile::owner);
  c.Field("travelled", &DroidProjectile::travelled_);
}

void DroidProjectile::OnEnable() { Arm(); }

void DroidProjectile::Arm() {
  spawnTime_ = engine::Time::time();
  travelled_ = 0;
  collided_ = false;
  // Explode hides this renderer, so a reused shot would fly unseen without this.
  if (engine::Renderer* r = gameObject().GetComponentInChildren<engine::Renderer>(true)) r->SetEnabled(true);
  if (engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>()) ps->Play();
}

void DroidProjectile::Move() {
  const float step = speed * engine::Time::deltaTime();
  transform().SetPosition(transform().position() + transform().forward() * step);
  AddTravel(step);
}

void DroidProjectile::Update() {
  if (collided_) return;
  Move();
  if (engine::GameObject* hit = FindHit()) {
    Explode(hit);
    return;
  }
  // With speed 10 and lifetime 0.5 the shot ends after about 5 metres, long before the default
  // maxDistance. The null hit means the effect plays but nothing is pushed or hurt.
  if (engine::Time::time() - spawnTime_ > lifetime || travelled_ > maxDistance) Explode(nullptr);
}

engine::GameObject* DroidProjectile::FindHit() const {
  const engine::GameObject* shooter = owner.Get();
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position(), collisionRadius)) {
    if (c->transform().IsChildOf(transform())) continue;
    // An owner that is unset or gone skips this test. Of the colliders left, the first in the
    // query's order is taken, without comparing distances.
    if (shooter && c->transform().IsChildOf(shooter->transform())) continue;
    return &c->gameObject();
  }
  return nullptr;
}

void DroidProjectile::Explode(engine::GameObject* hit) {
  collided_ = true;
  // The push and damage calls below can run other code that destroys this shot; the reference is
  // tested before its members are used again.
  engine::Ref<DroidProjectile> self(this);
  const engine::Vector3 at = transform().position();
  const engine::Vector3 dir = transform().forward();
  if (explosion.IsSet()) {
    weapons::PoolManager* pools = weapons::PoolManager::instance.Get();
    if (pools && pools->IsPooled(explosion))
      pools->Spawn(explosion, at, transform().rotation());
    else
      engine::Instantiate(explosion, at, transform().rotation());
  }
  if (hit) {
    engine::Ref<engine::GameObject> target(hit);
    if (engine::Collider* c = hit->GetComponent<engine::Collider>())
      if (engine::Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic)
        rb->AddForceAtPosition(dir * force, at, engine::ForceMode::Impulse);
    // The tag is checked on the object holding the component, which may be a parent of the
    // collider hit. A receiver that is disabled or has another tag falls through to the Health
    // test.
    if (auto* receiver = hit->GetComponentInParent<weapons::DamageReceiver>();
        receiver && receiver->isActiveAndEnabled() && receiver->CompareTag(targetTag)) {
      // Receivers take whole points: damage 5 at scale 1.5 is 7.5, rounded to 8, while Health
      // below gets the 7.5.
      receiver->ApplyDamage(weapons::DamageRecord{static_cast<int32_t>(std::lround(damage * damageScale)), owner});
    } else if (auto* health = hit->GetComponentInParent<Health>(); health && health->CompareTag(targetTag)) {
      health->OnDamage(DamageInfo(DamageType::Explosion, damage * damageScale, dir));
    }
  }
  if (!self) return;
  if (engine::Renderer* r = gameObject().GetComponentInChildren<engine::Renderer>(true)) r->SetEnabled(false);
  if (weapons::ObjectPool* pool = GetComponent<weapons::ObjectPool>())
    pool->ReturnToPool();
  else
    engine::Destroy(gameObject());
}

}  // namespace packages::droidai

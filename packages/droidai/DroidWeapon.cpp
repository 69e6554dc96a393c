/*
 * Tests whether a gun can hit a target, turns its aim part and launches shots. The three are
 * separate: Fire checks only the cooldown and the template, so a caller that wants aimed shots
 * must use Seek and IsInRange itself. Shots leave along the muzzle, the same axis the view cone
 * follows, or along this object when no muzzle is set.
 */
#include "packages/droidai/DroidWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "packages/droidai/DroidProjectile.h"
#include "packages/droidai/Sight.h"
#include "packages/weapons/PoolManager.h"

namespace packages::droidai {

namespace m = engine::math;

IRON_CLASS(DroidWeapon) {
  c.Op("Fire", &DroidWeapon::Fire);
  c.Field("muzzle", &DroidWeapon::muzzle);
  c.Field("projectile", &DroidWeapon::projectile);
  c.Field("damageScale", &DroidWeapon::damageScale);
  c.Field("cooldown", &DroidWeapon::cooldown);
  c.Field("range", &DroidWeapon::range);
  c.Field("viewAngle", &DroidWeapon::viewAngle);
  c.Field("aimPart", &DroidWeapon::aimPart);
  c.Field("shotsFired", &DroidWeapon::shotsFired_);
}

void DroidWeapon::Start() {
  // Each gun starts part-way through its cooldown, so a group that wakes together fires raggedly.
  lastShot_ = engine::Time::time() - engine::Random::Range(0.0f, cooldown);
}

engine::Vector3 DroidWeapon::muzzlePosition() const {
  const engine::Transform* mz = muzzle.Get();
  return mz ? mz->position() : transform().position();
}

bool DroidWeapon::IsInRange(const engine::Collider* target) const {
  if (!target || !target->isActiveAndEnabled()) return false;
  const engine::Vector3 from = muzzlePosition();
  const engine::Bounds b = target->bounds();
  // Clamping the muzzle into the box gives its nearest point, so size counts: a box from 19 to 23
  // metres ahead is within range 20 though its centre is at 21. A muzzle inside the box measures
  // 0.
  const engine::Vector3 nearest = glm::clamp(from, b.min(), b.max());
  if (m::Distance(from, nearest) > range) return false;
  // The cone follows the muzzle, so a turret's turning head carries it round.
  const engine::Transform& aim = muzzle ? *muzzle.Get() : transform();
  if (m::Angle(aim.forward(), b.center - from) > viewAngle * 0.5f) return false;
  // Never a shot through a building: the first thing on the line must be the target.
  engine::Collider* first = FirstHitIgnoring(from, b.center, transform());
  // A line that meets nothing counts as no sight of the target.
  if (!first) return false;
  if (first == target || first->transform().IsChildOf(target->transform())) return true;
  const engine::Rigidbody* body = target->attachedRigidbody();
  // Another collider on the target's rigid body also counts as the target; without a body there is
  // no such match.
  return body && first->attachedRigidbody() == body;
}

void DroidWeapon::Seek(const engine::Collider* target) {
  engine::Transform* part = aimPart.Get();
  if (!part || !target) return;
  const engine::Vector3 to = target->bounds().center - part->position();
  if (m::Magnitude(to) < m::kEpsilon) return;
  // Keep the aim within seekLimit of the droid's own forward axis.
  engine::Quaternion want = m::LookRotation(to);
  const engine::Quaternion base = transform().rotation();
  const float off = m::Angle(base, want);
  // Cuts the turn to the limit: 60 degrees off with a limit of 30 gives a share of 0.5, so the
  // wanted aim lies 30 degrees off.
  if (off > seekLimit && off > 0) want = m::Slerp(base, want, seekLimit / off);
  // Paced by frame time, so it suits one call per frame: 120 degrees per second over 0.02 s turns
  // 2.4 degrees.
  part->SetRotation(m::RotateTowards(part->rotation(), want, seekSpeed * engine::Time::deltaTime()));
}

bool DroidWeapon::Fire() {
  const double now = engine::Time::time();
  if (now - lastShot_ < cooldown) return false;
  if (!projectile.IsSet()) return false;
  // Set before the spawn, so a spawn that yields nothing still costs a full cooldown, while a
  // missing template does not.
  lastShot_ = now;
  const engine::Transform& from = muzzle ? *muzzle.Get() : transform();
  engine::GameObject* shot = nullptr;
  weapons::PoolManager* pools = weapons::PoolManager::instance.Get();
  if (pools && pools->IsPooled(projectile))
    shot = pools->Spawn(projectile, from.position(), from.rotation());
  else
    shot = engine::Instantiate(projectile, from.position(), from.rotation());
  if (!shot) return false;
  ++shotsFired_;
  if (DroidProjectile* p = shot->GetComponent<DroidProjectile>()) {
    // Arming does not reset these two, so a pooled shot would otherwise keep the values of its
    // previous flight.
    p->owner = &gameObject();
    p->damageScale = damageScale;
  }
  return true;
}

}  // namespace packages::droidai

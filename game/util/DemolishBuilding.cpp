/*
 * Turns a collision into a demolition and a delayed rebuild. OnCollisionEnter asks the
 * RigidDestructible beside it whether it can fall, then Counts whether the other object qualifies,
 * then CollisionDemolition, and on success sets demolitionPending. RestBuilding on a
 * ResetDemolishBuilding found upwards then schedules OnIt, which resets the destructible.
 */
#include "game/util/DemolishBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "packages/destruction/RigidDestructible.h"
#include "packages/weapons/Projectile.h"

using packages::destruction::RigidDestructible;

IRON_CLASS(DemolishBuilding) {}
IRON_CLASS(ResetDemolishBuilding) {
  c.Op("RestBuilding", &ResetDemolishBuilding::RestBuilding);
  // RestBuilding passes this same string to Invoke; change both together.
  c.Op("OnIt", &ResetDemolishBuilding::OnIt);
}

bool DemolishBuilding::Counts(const engine::GameObject& other) {
  // A projectile is judged by its first target tag alone, so one tagged Player but aimed elsewhere
  // does not count.
  if (auto* projectile = other.GetComponent<packages::weapons::Projectile>())
    return !projectile->targetTags.empty() && projectile->targetTags.front() == "Enemy";
  return other.CompareTag("Player");
}

void DemolishBuilding::OnCollisionEnter(const engine::Collision& collision) {
  RigidDestructible* rigid = GetComponent<RigidDestructible>();
  if (!rigid) {
    engine::log::Warning("DemolishBuilding on '", gameObject().name(), "': no RigidDestructible beside it");
    return;
  }
  if (!rigid->CanBeDemolished()) return;
  const engine::GameObject* other = collision.gameObject.Get();
  if (!other || !Counts(*other)) return;
  if (!rigid->CollisionDemolition(collision)) return;
  rigid->demolitionPending = true;
  if (auto* reset = rigid->gameObject().GetComponentInParent<ResetDemolishBuilding>()) reset->RestBuilding();
}

void ResetDemolishBuilding::RestBuilding() { Invoke("OnIt", kRebuildSeconds); }

void ResetDemolishBuilding::OnIt() {
  if (auto* rigid = GetComponent<RigidDestructible>())
    rigid->ResetRigid();
  else
    engine::log::Warning("ResetDemolishBuilding on '", gameObject().name(),
                         "': no RigidDestructible to rebuild");
}

// The city's demolition rule, on a destructible building beside its RigidDestructible: only the
// player's own forms and projectiles aimed at enemies bring it down, and then only when the impact
// passes the package's test. A ResetDemolishBuilding on the building or above it rebuilds it a
// minute later.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

class DemolishBuilding : public engine::Component {
  IRON_COMPONENT(DemolishBuilding, engine::Component)
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Whether a hit by `other` counts towards demolishing (its tag, or its projectile's targets).
  static bool Counts(const engine::GameObject& other);
};

// Rebuilds the destructible object on its own object 60 s after RestBuilding.
class ResetDemolishBuilding : public engine::Component {
  IRON_COMPONENT(ResetDemolishBuilding, engine::Component)
 public:
  static constexpr float kRebuildSeconds = 60;
  void RestBuilding();
  void OnIt();
};

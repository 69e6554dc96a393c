// A body that can be demolished: its intact look and collider give way to box pieces that fall
// under physics, and a reset puts the intact object back in place of its pieces. The game decides
// which contacts count; the package answers whether the object may go now, whether an impact is
// hard enough, and does the demolition once `demolitionPending` is set.
//   impactSpeed        relative speed (m/s) a collision needs to demolish it
//   pieces             pieces along x, y and z of the intact box
//   pieceMass          mass of each piece
//   spread             speed (m/s) the pieces burst outwards with, so the stack falls apart
//   demolitionPending  set to demolish it in its next frame step
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"

namespace packages::destruction {

class RigidDestructible : public engine::Component {
  IRON_COMPONENT(RigidDestructible, engine::Component)

 public:
  static constexpr float kMaxPiecesPerAxis = 8;

  float impactSpeed = 6;
  engine::Vector3 pieces{3, 4, 3};
  float pieceMass = 40;
  float spread = 3;
  bool demolitionPending = false;

  // The demolition-state check: intact, active and not already on its way down.
  bool CanBeDemolished() const;
  // The collision-demolition test: the impact is at least `impactSpeed`.
  bool CollisionDemolition(const engine::Collision& collision) const;
  bool demolished() const { return demolished_; }
  // The pieces of the last demolition while they stand; none once reset.
  engine::GameObject* fragments() const { return fragments_.Get(); }

  void Update() override;
  void Demolish();
  // Back to whole: the pieces go, the intact look and collider return.
  void ResetRigid();

 private:
  void SetIntact(bool on);
  bool demolished_ = false;
  engine::Ref<engine::GameObject> fragments_;
};

}  // namespace packages::destruction

// A droid's eyes: where the player is and whether the droid can see it. The player is the
// object tagged "Player" when the sight first runs; if that object is hidden later (the player
// changed form) the sight looks for the tagged object again, at most twice a second.
//   eye          where the droid looks from; none: this object raised by eyeHeight
//   eyeHeight    metres above the object's origin when there is no eye
//   fieldOfView  full angle of the view cone about the droid's forward axis, degrees
//   range        metres it sees
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace packages::droidai {

class Sight : public engine::Component {
  IRON_COMPONENT(Sight, engine::Component)

 public:
  engine::Ref<engine::Transform> eye;
  float eyeHeight = 1;
  float fieldOfView = 120;
  float range = 30;

  void Start() override;

  engine::GameObject* player();
  engine::Collider* playerCollider();
  engine::Rigidbody* playerRigidbody();
  engine::Vector3 eyePosition() const;
  // The player's collider bounds in the view cone and range, and a ray from the eye to the
  // player's position meets the player before anything else.
  bool IsPlayerVisible();
  // Centre of the player's collider bounds minus the eye position (not normalised); zero when
  // there is no player.
  engine::Vector3 DirectionToPlayer();
  // The direction to the player minus its normalised horizontal part times offset: a point
  // `offset` metres short of the player, measured horizontally.
  engine::Vector3 NearestDirection(float offset);

 private:
  void FindPlayer();
  void Refresh();

  engine::Ref<engine::GameObject> player_;
  engine::Ref<engine::Collider> collider_;
  engine::Ref<engine::Rigidbody> body_;
  float nextLookup_ = 0;
};

// A ray from `from` to `to` that ignores the colliders of `self`'s hierarchy: the first other
// collider it meets, or none.
engine::Collider* FirstHitIgnoring(engine::Vector3 from, engine::Vector3 to, const engine::Transform& self,
                                   engine::Vector3* point = nullptr);

}  // namespace packages::droidai

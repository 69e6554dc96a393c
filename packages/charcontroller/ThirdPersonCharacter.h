// A walking body on a capsule and a dynamic rigid body: it keeps to the ground (ground check,
// extra gravity in the air, no sliding while standing), climbs steps up to stepOffset and will
// not walk up slopes steeper than maxSlope. With readInput it walks by the gamepad's "Vertical"
// and "Horizontal" relative to a camera; without it another component drives it through Move.
//   readInput          walk by the gamepad itself
//   moveSpeed, turnSpeed  walking speed (m/s) and turning rate (deg/s) when reading input
//   cameraTransform    the view input is relative to; none: the body's own facing
//   groundCheckDistance  how far below the capsule ground still counts
//   stepOffset         highest ledge it steps onto, metres
//   maxSlope           steepest walkable slope, degrees
//   gravityMultiplier  gravity in the air, times the world's
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace packages::charcontroller {

class ThirdPersonCharacter : public engine::Component {
  IRON_COMPONENT(ThirdPersonCharacter, engine::Component)

 public:
  bool readInput = true;
  float moveSpeed = 4;
  float turnSpeed = 360;
  engine::Ref<engine::Transform> cameraTransform;
  float groundCheckDistance = 0.25f;
  float stepOffset = 0.45f;
  float maxSlope = 50;
  float gravityMultiplier = 2;

  // Moves the body by `delta` in this physics step (the horizontal part is what counts): over a
  // step it is lifted onto it, up a too-steep slope the uphill part is dropped.
  void Move(engine::Vector3 delta);

  bool isGrounded() const { return grounded_; }
  engine::Vector3 groundNormal() const { return groundNormal_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  bool Body(engine::Rigidbody*& rb, engine::CapsuleCollider*& capsule);
  // First hit along the ray that is not part of this body.
  bool Cast(engine::Vector3 origin, engine::Vector3 dir, float length, engine::RaycastHit& hit) const;
  void CheckGround();
  float BottomY() const;

  static constexpr float kSkin = 0.02f;  // this near the ground counts as standing on it
  bool grounded_ = false;
  float gap_ = 0;  // between the feet and the ground below, when grounded
  engine::Vector3 groundNormal_{0, 1, 0};
  bool warned_ = false;
};

}  // namespace packages::charcontroller

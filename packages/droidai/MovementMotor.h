// Movement motors of droids. The behaviours say where to go (movementDirection, a vector whose
// length is the share of full speed) and where to look (facingDirection; zero: look where it
// goes); the motor moves the rigid body in the physics step while the droid's brain is ready.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace packages::droidai {

class DroidBrain;

class MovementMotor : public engine::Component {
  IRON_COMPONENT(MovementMotor, engine::Component)

 public:
  engine::Vector3 movementDirection{0, 0, 0};
  engine::Vector3 facingDirection{0, 0, 0};

 protected:
  // The droid brain in this object's subtree, its animator and its body.
  DroidBrain* brain();
  engine::Animator* animator();
  engine::Rigidbody* body();
  bool BrainReady();
  // Turns the body about the vertical axis towards `face` (or the movement direction while it
  // is zero): angular velocity = signed angle times `smoothing`.
  void TurnTowards(float smoothing);

 private:
  engine::Ref<DroidBrain> brain_;
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::Rigidbody> body_;
};

// Walks on the ground: velocity pulled towards movementDirection times walkingSpeed.
//   walkingSpeed       metres per second at full movement
//   walkingSnappyness  how hard the velocity is pulled towards the wanted one
//   turningSmoothing   turning rate per degree of heading error
class FreeMovementMotor : public MovementMotor {
  IRON_COMPONENT(FreeMovementMotor, MovementMotor)

 public:
  float walkingSpeed = 5;
  float walkingSnappyness = 50;
  float turningSmoothing = 0.3f;

  void FixedUpdate() override;
};

// Flies: the same pull in all three axes, with no gravity to fight.
//   flyingSpeed, flyingSnappyness, turningSmoothing  as for the walking motor
class HoverMotor : public MovementMotor {
  IRON_COMPONENT(HoverMotor, MovementMotor)

 public:
  float flyingSpeed = 4;
  float flyingSnappyness = 4;
  float turningSmoothing = 0.3f;

  void FixedUpdate() override;
};

}  // namespace packages::droidai

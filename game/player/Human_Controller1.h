// The robot's walking: every physics step it reads the virtual gamepad's "Vertical",
// "Horizontal" and "run" (and the keys A and D), walks forwards, runs or walks back along its
// facing, turns, keeps the footstep loop going, and while it moves blends its heading towards an
// authored reference. Every frame it stands the robot upright. Kick, up and _downstate are
// one-shot actions the robot's animation events call.
//   moveSpeed       walking speed, metres per second; running is 1.8 times this
//   turnSpeed       degrees per second
//   targetRotation  the heading reference blended towards while moving
//   forward, backward, left, right  force the matching branch
//   animalPerson    the robot's state machine (only isPlaying reads it)
//   walk            the footstep loop
// The robot's rigid body is shared with the character motor when one sits on the robot: the
// motor then takes the moves this component asks for (keeping it on the ground and over steps).
#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

class Human_Controller1 : public engine::Component {
  IRON_COMPONENT(Human_Controller1, engine::Component)

 public:
  static constexpr float kRunFactor = 1.8f;
  static constexpr float kRampStep = 0.009f;

  float moveSpeed = 4;
  float turnSpeed = 90;
  engine::Ref<engine::Transform> targetRotation;
  bool forward = false;
  bool backward = false;
  bool left = false;
  bool right = false;
  engine::Ref<engine::Animation> Person;
  engine::Ref<engine::Animator> animalPerson;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> _audiosource;
  bool checksound = false;
  bool checkRot = false;
  engine::AudioClipPtr walk;
  float t = 0;
  float s = 0;

  bool isPlaying(std::string stateName);
  void up();
  void Kick();
  void _downstate();
  engine::Sequence wait1();
  engine::Sequence wait();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void MoveBy(engine::Vector3 delta);
  void FootstepLoop();
  void SetSourceEnabled(bool on);
  void FadeTo(const char* clip);
  bool warnedRb_ = false, warnedSource_ = false, warnedTarget_ = false;
};

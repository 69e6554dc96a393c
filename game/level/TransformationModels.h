// Small helpers the transformation models carry; the models' clips call them through their
// events (nothing in the game's code does).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "packages/driving/BikeController.h"

// Hides and shows the robot's body parts while it folds into the car.
//   robotBody1, robotBody2  the parts
class RobotToCarTransformationHandler : public engine::Component {
  IRON_COMPONENT(RobotToCarTransformationHandler, engine::Component)

 public:
  engine::Ref<engine::GameObject> robotBody1;
  engine::Ref<engine::GameObject> robotBody2;

  void DisableRobot();
  void EnableRobot();
};

// A tyre of the bike model that keeps turning with the bike's speed during the change back.
//   bikeScript  the bike whose current speed it follows
class Transformback_Tire : public engine::Component {
  IRON_COMPONENT(Transformback_Tire, engine::Component)

 public:
  engine::Ref<packages::driving::BikeController> bikeScript;

  void Update() override;

 private:
  bool warned_ = false;
};

// Starts and stops the model's change through its boolean "start".
//   anim  the state machine on its own object, found when it first runs
class Tranformationplayer : public engine::Component {
  IRON_COMPONENT(Tranformationplayer, engine::Component)

 public:
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void play_transformation();
  void off_transformation();
};

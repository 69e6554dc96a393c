// The tutorial: walks the player through the controls one at a time. Each step hides the hint and
// stops the pulse the step before it started, then unlocks and highlights the next control; the
// two attack steps bring in a group of enemies, and the last lets the level clock run, gives back
// the CAR button and clears the tutorial's enemies away. The scene binds each step to its control.
//   rocketIndication, bulletIndication, attack1Indication, attack2Indication, carIndication,
//   roboIndication     the hints beside the controls
//   rocketBt, bulletBt, attack1Bt, attack2Bt, carBt, roboBt  the controls, each with a pulse
//                      (TweenScale); attack1Bt's parent groups the attack controls
//   bulletDummy        an inert stand-in where the bullet control will appear
//   crosshair          the aiming mark
//   enemies1, enemies2, enemies3  the tutorial's three groups of enemies
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TutorialController : public engine::Component {
  IRON_COMPONENT(TutorialController, engine::Component)

 public:
  engine::Ref<engine::GameObject> rocketIndication;
  engine::Ref<engine::GameObject> rocketBt;
  engine::Ref<engine::GameObject> bulletDummy;
  engine::Ref<engine::GameObject> bulletBt;
  engine::Ref<engine::GameObject> bulletIndication;
  engine::Ref<engine::GameObject> attack1Bt;
  engine::Ref<engine::GameObject> attack1Indication;
  engine::Ref<engine::GameObject> attack2Bt;
  engine::Ref<engine::GameObject> attack2Indication;
  engine::Ref<engine::GameObject> carBt;
  engine::Ref<engine::GameObject> carIndication;
  engine::Ref<engine::GameObject> roboBt;
  engine::Ref<engine::GameObject> roboIndication;
  engine::Ref<engine::GameObject> crosshair;
  engine::Ref<engine::GameObject> enemies1, enemies2, enemies3;

  static engine::Ref<TutorialController> instance;

  void Start() override;

  void OnBulletBt();
  void OnAttack1Bt();
  void OnAttack2Bt();
  void OnCarBt();
  void OnRoboBt();
  void StartTime();

 private:
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* name);
  void SetPulse(const engine::Ref<engine::GameObject>& control, bool on, const char* name);
  void Unlock(const engine::Ref<engine::GameObject>& control, const char* name);
};

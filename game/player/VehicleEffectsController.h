// The vehicles' special weapons, one family: a press on the effect button plays the weapon
// animation, fires the guns in a burst, switches the damage volume and the weapon effect on for
// 1.5 s and locks the button for 10 s. The car and the bike suspend their driving and follow
// camera while the animation plays; the jet variant has nothing to suspend and alternates between
// two weapon moves.
//   anim              the vehicle's state machine (car, bike: enabled only while the weapon plays)
//   effectButton      the effect button
//   carController, bC the driving component suspended meanwhile (car, bike)
//   cam               the follow camera suspended meanwhile (car, bike)
//   wl                the vehicle's guns
//   guns              gun models, shown during the burst
//   damage            damage volume, on for 1.5 s
//   specialParticles  weapon effect, on for 1.5 s
//   n                 (jet) the next value of the integer "Effect": 1, 2, 1, 2, ...
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "packages/driving/BikeController.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleCamera.h"
#include "packages/weapons/WeaponLauncher.h"

using LauncherList = std::vector<engine::Ref<packages::weapons::WeaponLauncher>>;

class CarEffectsController : public engine::Component {
  IRON_COMPONENT(CarEffectsController, engine::Component)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Selectable> effectButton;
  engine::Ref<packages::driving::CarController> carController;
  engine::Ref<packages::driving::CarCamera> cam;
  LauncherList wl;
  engine::Ref<engine::GameObject> guns;
  engine::Ref<engine::GameObject> damage;
  engine::Ref<engine::GameObject> specialParticles;

  void EffectBt();
  void BackToDefault();
  void OnEffectButton();
  engine::Sequence StartShooting();
};

class BikeEffectsController : public engine::Component {
  IRON_COMPONENT(BikeEffectsController, engine::Component)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Selectable> effectButton;
  engine::Ref<packages::driving::BikeController> bC;
  engine::Ref<packages::driving::BikeCamera> cam;
  LauncherList wl;
  engine::Ref<engine::GameObject> guns;
  engine::Ref<engine::GameObject> damage;
  engine::Ref<engine::GameObject> specialParticles;

  void EffectBt();
  void BackToDefault();
  void OnEffectButton();
  engine::Sequence StartShooting();
};

class JetEffectsController : public engine::Component {
  IRON_COMPONENT(JetEffectsController, engine::Component)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Selectable> effectButton;
  LauncherList wl;
  engine::Ref<engine::GameObject> guns;
  engine::Ref<engine::GameObject> damage;
  engine::Ref<engine::GameObject> specialParticles;
  int32_t n = 1;

  void Start() override;
  void EffectBt();
  void BackToDefault();
  void OnEffectButton();
  engine::Sequence StartShooting();
};

// The robot's three attacks, one per on-screen button: two moves that spawn a hit effect and open
// a one-second damage window, and a special burst from the robot's guns with the damage volume on,
// after which its button stays locked for 10 s. While an attack runs the joystick and the listed
// buttons are switched off, so the robot comes to rest and other presses are dropped.
//   effects           hit-effect templates; entry n-1 is spawned by attack n (1 and 2)
//   anim              the robot's state machine; gets the integer "Attack"
//   damage            the damage volume, on only during a damage window
//   kickeffect        switched on by attack 3 (it ends itself)
//   roboParticles1    played at the start of attack 1
//   roboParticles2    on from the start of attack 2 until the robot is back in its pose
//   specialParticles  on from the start of attack 3 until the robot is back in its pose
//   wl                the robot's guns
//   guns              the gun models, shown during the burst
//   joy               the touch joystick switched off during an attack
//   cf2Buttons        the touch buttons switched off during an attack
//   effectButton      attack 3's button, not interactable for 10 s after it is used
//   offset            added to the robot's position where the hit effect spawns
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "packages/gamepad/TouchButton.h"
#include "packages/gamepad/TouchJoystick.h"
#include "packages/weapons/WeaponLauncher.h"

class RoboEffectsController : public engine::Component {
  IRON_COMPONENT(RoboEffectsController, engine::Component)

 public:
  std::vector<engine::TemplateRef> effects;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> damage;
  engine::Ref<engine::GameObject> kickeffect;
  std::vector<engine::Ref<engine::ParticleSystem>> roboParticles1;
  engine::Ref<engine::GameObject> roboParticles2;
  engine::Ref<engine::GameObject> specialParticles;
  std::vector<engine::Ref<packages::weapons::WeaponLauncher>> wl;
  engine::Ref<engine::GameObject> guns;
  bool inAttack = false;
  engine::Ref<packages::gamepad::TouchJoystick> joy;
  std::vector<engine::Ref<packages::gamepad::TouchButton>> cf2Buttons;
  engine::Ref<engine::Selectable> effectButton;
  int32_t counter = 0;
  engine::Vector3 offset{0, 0, 0};

  void AttackButton(int32_t n);
  void ShowEffect();
  void FalseDamage();
  void BackToPose();
  void OnEffectButton();
  engine::Sequence StartShooting();

 private:
  void SetBindings(bool on);
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* field);
  void SetAttack(int value);
  void Volley();
  void SetFireRate(float seconds);

  std::set<std::string> warned_;  // fields already reported missing
};

// A robot soldier: patrols its markers, runs at the player's current form once it is within
// range, stops at stoppingDist to face it and fire (every third frame in that state), and plays
// "Dead" when its damage component reports "OnDead". The animation states are "Idle", "Walk",
// "Run", "Shoot" and "Dead", named like their clips.
//   range         distance within which it goes for the player
//   stoppingDist  distance within which it stops and shoots
//   dead          while set it does nothing (authored)
//   wayPoints     patrol markers in patrol order; may be empty
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "packages/weapons/WeaponLauncher.h"

class AIRobotController : public engine::Component {
  IRON_COMPONENT(AIRobotController, engine::Component)

 public:
  float range = 0;
  float stoppingDist = 0;
  bool dead = false;
  std::vector<engine::Ref<engine::GameObject>> wayPoints;

  void Start() override;
  void Update() override;
  void OnDead();

  float distance() const { return dist; }
  int32_t shots() const { return shootCount; }
  int32_t wayPoint() const { return wayPointCount; }

 private:
  void PlayIfNot(const char* state);
  bool Missing(const char* what);

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::NavMeshAgent> nav;
  engine::Ref<packages::weapons::WeaponLauncher> wl;
  float dist = 0;
  int32_t shootCount = 0;
  int32_t wayPointCount = 0;
  bool warned_ = false;
};

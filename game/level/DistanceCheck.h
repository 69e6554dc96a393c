// On armed enemies and other armed objects: their launcher fires only while the player's current
// form is within range. An "Enemy" also stops its path, faces the player, sets the animation's
// "Fire" and lights its minimap marker's shooting indicator meanwhile, and carries on when the
// player is out of range again. While play is held it does not fire, and an "Enemy" waits.
//   range  distance below which it engages
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/waypoint/WaypointMover.h"
#include "packages/weapons/WeaponLauncher.h"

class DistanceCheck : public engine::Component {
  IRON_COMPONENT(DistanceCheck, engine::Component)

 public:
  float range = 50;

  void Start() override;
  void Update() override;

 private:
  float dist = 0;
  float initialSpeed = 0;
  engine::Ref<packages::weapons::WeaponLauncher> wl;
  engine::Ref<engine::Animator> anim;
  engine::Ref<packages::waypoint::WaypointMover> hm;
  engine::Ref<packages::minimap::MinimapMarker> mm;
  bool warnedWl_ = false, warnedMm_ = false;
  bool heldMover_ = false;  // paused by a hold, not by the fight
};

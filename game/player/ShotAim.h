// Aim help for guns and rockets: when a burst starts it picks the enemy nearest the middle of the
// view (within `cone` degrees of where the camera looks and `range` metres) and sends every shot
// of the burst at its middle; with none there the guns fire straight as mounted. The robot's
// soft lock-on hands it the enemy it turned to instead.
//   launchers  the guns it aims
//   view       the camera whose look counts (the vehicle's follow camera); none: this object
//   cone       degrees either side of the view's centre an enemy may be
//   range      metres
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "packages/weapons/WeaponLauncher.h"

class ShotAim : public engine::Component {
  IRON_COMPONENT(ShotAim, engine::Component)

 public:
  std::vector<engine::Ref<packages::weapons::WeaponLauncher>> launchers;
  engine::Ref<engine::Transform> view;
  float cone = 20;
  float range = 70;

  // The enemy nearest the view's centre, or none.
  engine::GameObject* Pick() const;
  // Aims the next shots at `enemy` (none: straight ahead); returns it.
  engine::GameObject* AimAt(engine::GameObject* enemy);
  // Picks and aims: the start of a burst.
  engine::GameObject* Aim() { return AimAt(Pick()); }
  engine::GameObject* aimed() const { return aimed_.Get(); }

 private:
  engine::Ref<engine::GameObject> aimed_;
  engine::Ref<engine::GameObject> point_;  // where the shots go: the enemy's middle
};

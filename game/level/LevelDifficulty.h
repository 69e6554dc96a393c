// Makes each mode harder than the one before: when the level starts it reads the stored "Mode"
// and scales what the enemies of the level do (and the shared groups that every level has) and
// the level's time limit, by that mode's entry. Mode 1 is the gentle one.
//   modes       one entry per mode, mode 1 first (scales of the authored values)
//   level       the level controller, whose level group and shared enemy groups are scaled
//   clock       the level clock, given the mode's share of the level's time limit
//   wakeZones   the shared groups' wake zones, whose radius is scaled
//   appliedMode the mode whose entry was applied (0 before the level starts)
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

class GamePlayController;
class TimeController;

struct ModeScales {
  float health = 1;    // enemy hit points
  float damage = 1;    // damage of every enemy shot
  float fireRate = 1;  // enemy shots per second
  float sight = 1;     // how far enemies see, notice and reach
  float wake = 1;      // radius of the wake zones, so more come at once
  float time = 1;      // the level's time limit
};

class LevelDifficulty : public engine::Component {
  IRON_COMPONENT(LevelDifficulty, engine::Component)

 public:
  std::vector<ModeScales> modes;
  engine::Ref<GamePlayController> level;
  engine::Ref<TimeController> clock;
  std::vector<engine::Ref<engine::SphereCollider>> wakeZones;
  int32_t appliedMode = 0;

  void Start() override;
  // Scales every enemy below `group` (inactive ones too).
  static void ApplyTo(engine::GameObject& group, const ModeScales& scales);
};

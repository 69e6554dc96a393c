/*
 * Multiplies the authored numbers of a level's enemies and wake zones, in place, by the entry that
 * the stored mode selects. Start chooses the entry and the groups, and ApplyTo walks one group and
 * changes the components it finds there. Nothing keeps the authored values, so a second pass over
 * the same group would compound the scales. The clock is only handed its share, which
 * TimeController::Start multiplies into the limit.
 */
#include "game/level/LevelDifficulty.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "game/enemies/AIRobotController.h"
#include "game/enemies/DemoTrigger.h"
#include "game/enemies/DroidHealth.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"
#include "game/progress/Progress.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/Sight.h"
#include "packages/weapons/WeaponLauncher.h"

IRON_CLASS(LevelDifficulty) {
  c.Field("level", &LevelDifficulty::level);
  c.Field("clock", &LevelDifficulty::clock);
  c.Field("appliedMode", &LevelDifficulty::appliedMode);
}

namespace {
// Rounds to the nearest whole number and holds the result between 1 and the int32 maximum: 25 at
// 1.5 is 37.5 and gives 38, while 1 at 0.25 still gives 1, so a small scale never leaves an enemy
// at zero HP.
int32_t Scaled(int32_t v, float k) {
  const double r = std::round(static_cast<double>(v) * k);
  return static_cast<int32_t>(std::clamp(r, 1.0, 2147483647.0));
}
}  // namespace

void LevelDifficulty::ApplyTo(engine::GameObject& group, const ModeScales& k) {
  for (DamageManager* dm : group.GetComponentsInChildren<DamageManager>(true)) dm->HP = Scaled(dm->HP, k.health);
  for (DroidHealth* h : group.GetComponentsInChildren<DroidHealth>(true)) {
    // Scaling both keeps the share of health left unchanged.
    h->maxHealth *= k.health;
    h->health *= k.health;
  }
  for (auto* gun : group.GetComponentsInChildren<packages::droidai::DroidWeapon>(true)) {
    gun->damageScale *= k.damage;
    // Dividing turns a higher rate into a shorter wait: at a fireRate of 2, a cooldown of 1
    // becomes 0.5.
    gun->cooldown /= k.fireRate;
    gun->range *= k.sight;
  }
  for (auto* gun : group.GetComponentsInChildren<packages::weapons::WeaponLauncher>(true)) {
    gun->damageScale *= k.damage;
    gun->fireRate /= k.fireRate;
  }
  for (auto* eye : group.GetComponentsInChildren<packages::droidai::Sight>(true)) eye->range *= k.sight;
  for (AIRobotController* ai : group.GetComponentsInChildren<AIRobotController>(true)) ai->range *= k.sight;
  for (DemoTrigger* zone : group.GetComponentsInChildren<DemoTrigger>(true))
    if (auto* sphere = zone->GetComponent<engine::SphereCollider>()) sphere->radius *= k.wake;
}

void LevelDifficulty::Start() {
  if (modes.empty()) return;
  int32_t mode = engine::PlayerPrefs::GetInt(progress::kMode);
  // No mode chosen yet (a store that never saw the mode panel) is the first one.
  if (mode == 0) mode = 1;
  // Catches negative modes and those past the table, such as 4 with three entries.
  if (mode < 1 || static_cast<size_t>(mode) > modes.size()) {
    engine::log::Warning("LevelDifficulty on '", gameObject().name(), "': mode ", mode,
                         " has no entry; playing mode 1's");
    mode = 1;
  }
  const ModeScales& k = modes[static_cast<size_t>(mode - 1)];
  appliedMode = mode;
  // With a slot outside the list the level's own group is skipped, but the shared groups are still
  // scaled.
  const int slot = progress::LevelTableIndex("LevelDifficulty");
  if (GamePlayController* gc = level.Get()) {
    if (slot >= 0 && static_cast<size_t>(slot) < gc->levels.size())
      if (engine::GameObject* group = gc->levels[static_cast<size_t>(slot)].Get()) ApplyTo(*group, k);
    if (engine::GameObject* shared = gc->enemies.Get()) ApplyTo(*shared, k);
    if (engine::GameObject* ground = gc->Groundenemies.Get()) ApplyTo(*ground, k);
  }
  for (const auto& z : wakeZones)
    if (engine::SphereCollider* sphere = z.Get()) sphere->radius *= k.wake;
  // The clock takes its limit from its table when it first runs, which is after the briefing.
  if (TimeController* c = clock.Get()) c->limitShare = k.time;
}

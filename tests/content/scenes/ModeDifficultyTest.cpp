// The modes differ: the same level played in each mode has its enemies' hit points, shot damage,
// rate of fire and reach, the wake zones and the time limit scaled by that mode's entry, and the
// level tables themselves stay as authored.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "content/scenes/GameplayLevels.h"
#include "content/scenes/SceneTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "game/enemies/AIRobotController.h"
#include "game/enemies/DroidHealth.h"
#include "game/level/DamageManager.h"
#include "game/level/LevelDifficulty.h"
#include "game/level/TimeController.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/Sight.h"
#include "packages/weapons/WeaponLauncher.h"

namespace scenetest {
namespace {

struct ModeCase {
  int mode, level;
  const char* droid;  // one of the level's droids
  int droidHp;        // its authored hit points, mode 1
  float cooldown;     // its gun's authored cooldown, mode 1
  int limit;          // the level's authored time limit, mode 1
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode << " level " << c.level; }

class ModeDifficulty : public SceneTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeDifficulty, TheModesEntryScalesTheLevelsEnemiesAndClock) {
  const ModeCase& c = GetParam();
  h.SetKey("Mode", c.mode);
  LoadGameplay(c.level);
  const content::ModeDifficultyPlan& k = content::kModeDifficulty.at(static_cast<size_t>(c.mode - 1));
  EXPECT_EQ(Get<LevelDifficulty>("GamePlay").appliedMode, c.mode);

  const std::string droid = "Level" + std::to_string(c.level) + "/" + c.droid;
  EXPECT_NEAR(Get<DamageManager>(droid).HP, c.droidHp * k.health, 1);  // a droid counts its health up
  EXPECT_FLOAT_EQ(Get<DroidHealth>(droid).maxHealth, c.droidHp * k.health);
  auto& gun = Get<packages::droidai::DroidWeapon>(droid);
  EXPECT_FLOAT_EQ(gun.cooldown, c.cooldown / k.fireRate);
  EXPECT_FLOAT_EQ(gun.damageScale, k.damage);

  // The shared groups too: the harbour's rollers and the plaza's wake zone.
  EXPECT_EQ(Get<DamageManager>("GroundEnemies/HarbourDroid1").HP, static_cast<int>(std::round(100 * k.health)));
  EXPECT_FLOAT_EQ(Get<engine::SphereCollider>("PlazaWakeZone").radius, 22 * k.wake);

  // The armed vehicle's gun hits harder and fires faster.
  for (auto* launcher : Object("Level" + std::to_string(c.level)).GetComponentsInChildren<packages::weapons::WeaponLauncher>(true))
    EXPECT_FLOAT_EQ(launcher->damageScale, k.damage) << launcher->gameObject().name();

  // The clock: the level's limit shortened, shown from the first frame of play.
  auto& clock = Get<TimeController>("Main Camera");
  const int limit = static_cast<int>(std::round(c.limit * k.time));
  EXPECT_NEAR(clock.timeToCompleteLevel, static_cast<float>(limit), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ModeDifficulty,
                         ::testing::Values(ModeCase{1, 1, "Droid1", 100, 1.6f, 300},
                                           ModeCase{2, 1, "Droid1", 100, 1.6f, 300},
                                           ModeCase{3, 3, "Droid1", 120, 3.0f, 400},
                                           ModeCase{4, 2, "Droid1", 200, 1.4f, 300}));

// A stored mode the table does not have plays mode 1's numbers instead of reading past the end.
TEST_F(SceneTest, AModeOutsideTheTablePlaysTheGentleOne) {
  h.SetKey("Mode", 9);
  LoadGameplay(1);
  EXPECT_EQ(Get<LevelDifficulty>("GamePlay").appliedMode, 1);
  EXPECT_EQ(Get<DamageManager>("Level1/Droid1").HP, 100);
}

}  // namespace
}  // namespace scenetest

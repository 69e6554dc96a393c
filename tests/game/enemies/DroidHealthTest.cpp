// A droid's health as the level's hits reach it: only a ready droid takes damage, a survivor
// turns on its attack, a lethal hit leaves the wreck in the same frame, and the kill counts once.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "game/enemies/DamageInfo.h"
#include "game/enemies/DroidDamageManager.h"
#include "game/enemies/DroidDestroyer.h"
#include "game/enemies/DroidHealth.h"
#include "game/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using content::DroidKind;
using engine::Vector3;

struct HitCase {
  const char* what;
  bool asleep;
  bool switchOn;  // switched on a few frames before the hit: still waking up
  int32_t amount;
  float healthAfter;
  bool attacking;
  bool wreck;
};
std::ostream& operator<<(std::ostream& o, const HitCase& c) { return o << c.what; }

class Hit : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hit, OnlyAReadyDroidTakesItAndOnlyASurvivorAttacks) {
  const HitCase& c = GetParam();
  // The player stands far out of the droid's sight, so nothing but the hit can wake it.
  Build({0, 0, 0}, [&] { Droid("D", DroidKind::Roller, {0, 0, 120}, 180, c.asleep); });
  DamageManager& dm = *engine::Find("Droids/D")->GetComponent<DamageManager>();
  DroidHealth& health = *dm.GetComponent<DroidHealth>();
  if (c.switchOn) {
    BrainOf(dm).SwitchOn();
    h.Frames(5);
  }
  engine::Ref<engine::GameObject> droid(&dm.gameObject());
  packages::droidai::DroidBrain& brain = BrainOf(dm);
  dm.ApplyDamage(c.amount);
  EXPECT_FLOAT_EQ(health.health, c.healthAfter);
  EXPECT_EQ(brain.IsAttacking(), c.attacking);
  EXPECT_EQ(CountNamed("RollerWreck"), c.wreck ? 1 : 0);
  if (c.wreck) {
    // Same frame: the wreck is shown and the droid hidden.
    EXPECT_TRUE(engine::Find("RollerWreck")->activeSelf());
    EXPECT_FALSE(droid->activeSelf());
    EXPECT_TRUE(health.dead());
    EXPECT_FALSE(health.enabled());
  } else {
    EXPECT_TRUE(droid->activeSelf());
    EXPECT_EQ(dm.HP, static_cast<int32_t>(c.healthAfter));
  }
  EXPECT_EQ(brain.IsSwitchedOn(), !c.asleep || c.switchOn || c.attacking);
}

INSTANTIATE_TEST_SUITE_P(
    States, Hit,
    ::testing::Values(HitCase{"asleep", true, false, 30, 100, false, false},
                      HitCase{"waking", true, true, 30, 100, false, false},
                      HitCase{"ready, amount 0", false, false, 0, 100, true, false},
                      HitCase{"ready, survives", false, false, 30, 70, true, false},
                      HitCase{"ready, lethal", false, false, 100, 0, false, true},
                      HitCase{"ready, far beyond lethal", false, false, 100000, 0, false, true}));

TEST_F(EnemyTest, ADeadDroidIgnoresFurtherHitsAndLeavesOneWreck) {
  Build({0, 0, 0}, [&] { Droid("D", DroidKind::Turret, {0, 0, 120}, 180); });
  DamageManager& dm = *engine::Find("Droids/D")->GetComponent<DamageManager>();
  DroidHealth& health = *dm.GetComponent<DroidHealth>();
  dm.ApplyDamage(500);
  dm.ApplyDamage(500);
  health.OnDamage(DamageInfo(DamageType::Explosion, 50));
  EXPECT_EQ(CountNamed("TurretWreck"), 1);
  EXPECT_FLOAT_EQ(health.health, 0);
  h.Frames(1);
  EXPECT_EQ(engine::Find("Droids/D"), nullptr);  // the damage component destroys the droid
  EXPECT_EQ(CountNamed("TurretWreck"), 1);
}

TEST(DamageInfoRecord, ConstructorsLeaveTheDocumentedDefaults) {
  const DamageInfo plain(12.5f);
  EXPECT_EQ(plain.type, DamageType::None);
  EXPECT_EQ(plain.amount, 12.5f);
  EXPECT_EQ(plain.point, Vector3(0, 0, 0));
  EXPECT_EQ(plain.normal, Vector3(0, 0, 1));
  EXPECT_EQ(plain.direction, Vector3(0, -1, 0));
  EXPECT_FALSE(plain.instigator);
  const DamageInfo shot(DamageType::Laser, 3, {1, 0, 0});
  EXPECT_EQ(shot.type, DamageType::Laser);
  EXPECT_EQ(shot.direction, Vector3(1, 0, 0));
  EXPECT_EQ(shot.normal, Vector3(0, 0, 1));
  engine::RaycastHit hit;
  hit.point = {1, 2, 3};
  hit.normal = {0, 1, 0};
  const DamageInfo aimed(DamageType::Bullet, 4, {0, 0, 1}, hit);
  EXPECT_EQ(aimed.point, Vector3(1, 2, 3));
  EXPECT_EQ(aimed.normal, Vector3(0, 1, 0));
  EXPECT_EQ(static_cast<int32_t>(DamageType::Explosion), 4);
}

TEST_F(EnemyTest, AMissingBrainIsSearchedForAgainAndLoggedOnce) {
  Build({0, 0, 0}, [] {
    engine::GameObject& d = engine::GameObject::Create("Bare");
    d.AddComponent<DroidHealth>();
  });
  DroidHealth& health = *engine::Find("Bare")->GetComponent<DroidHealth>();
  EXPECT_EQ(health.ai(), nullptr);
  health.OnDamage(DamageInfo(10));
  health.OnDamage(DamageInfo(10));
  EXPECT_FLOAT_EQ(health.health, 100);
  // A brain added later is found on the next access.
  engine::GameObject& b = engine::GameObject::Create("Brain", &health.transform());
  auto& brain = b.AddComponent<packages::droidai::DroidBrain>();
  EXPECT_EQ(health.ai(), &brain);
  int lines = 0;
  for (const engine::LogLine& l : engine::log::Recent())
    if (l.text.find("DroidHealth on 'Bare'") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace enemytest

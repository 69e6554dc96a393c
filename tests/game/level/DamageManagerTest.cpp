/*
 * Follows damage from a hit to its results: hit points, one score of 300 per enemy, effects and
 * sounds, removal of the object and the win or loss of the level. A test changes setup or stored
 * keys first, calls Load to build the level and then hits objects through ApplyDamage or Kill.
 * Removal waits for the end of the frame, so several hits or deaths can be played out against live
 * objects before a frame is run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Template.h"
#include "game/GameplayFixture.h"
#include "game/level/ForGetHealth.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/PoolManager.h"

using namespace gametest;
using engine::GameObject;

namespace {

class Damage : public GameplayTest {};

int CountNamed(const std::string& name) {
  int n = 0;
  // An object being destroyed can still be found until the frame ends, so pending ones are left
  // out of the count.
  engine::ForEachObject([&](GameObject& g) {
    if (g.name() == name && !g.destroyPending()) ++n;
    return true;
  });
  return n;
}

// score is also the expected number of deaths times 300, which is how the test checks the
// listener.
struct HitCase {
  const char* what;
  int32_t hp;
  std::vector<int32_t> hits;
  int32_t hpAfter;
  int32_t score;
};
std::ostream& operator<<(std::ostream& o, const HitCase& c) { return o << c.what; }
class Hits : public Damage, public testing::WithParamInterface<HitCase> {};

TEST_P(Hits, ScoreOnceAndKeepTheDocumentedHitPoints) {
  const HitCase& c = GetParam();
  Load(2);
  DamageManager& enemy = Enemy(2, 0);
  enemy.HP = c.hp;
  // No frame runs between the hits, so an enemy killed by the first is still there to receive the
  // rest.
  for (int32_t hit : c.hits) enemy.ApplyDamage(hit);
  EXPECT_EQ(enemy.HP, c.hpAfter);
  EXPECT_EQ(rig.controller->currentScore, c.score);
  EXPECT_EQ(enemy.GetComponent<DeathListener>()->deaths, c.score / 300);
}

// Death comes at 0 or below, but hits are refused only below 0: 10 - 10 = 0 dies, the next 5 still
// brings it to -5 and adds no score. 50 - 70 = -20 refuses everything after it. Subtracting
// INT32_MIN from 5 would overflow, so it is held at INT32_MAX and the next hit takes off 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hits,
    testing::Values(HitCase{"50 to -20 in one hit, then ignored", 50, {70, 30, 5}, -20, 300},
                    HitCase{"exactly 0 still takes damage, dies once", 10, {10, 5}, -5, 300},
                    HitCase{"authored at 0 dies on its first hit", 0, {1, 1}, -1, 300},
                    HitCase{"survives", 100, {40, 59}, 1, 0},
                    HitCase{"a negative hit heals", 50, {-25, 75}, 0, 300},
                    HitCase{"a huge hit pins at the limit", 5, {INT32_MIN, 1}, INT32_MAX - 1, 0}),
    [](const testing::TestParamInfo<HitCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(Damage, TheRecordEntryNamesWhoHitAndGoesThroughTheWeaponsBase) {
  Load(2);
  DamageManager& enemy = Enemy(2, 0);
  packages::weapons::DamageReceiver& asSeenByWeapons = enemy;
  asSeenByWeapons.ApplyDamage(packages::weapons::DamageRecord{30, rig.forms[0]});
  EXPECT_EQ(enemy.HP, 70);
  EXPECT_EQ(enemy.LatestHit.Get(), rig.forms[0].Get());
  // The plain entry leaves the last shooter as it was.
  asSeenByWeapons.ApplyDamage(20);
  EXPECT_EQ(enemy.HP, 50);
  EXPECT_EQ(enemy.LatestHit.Get(), rig.forms[0].Get());
  // And by name, as a console or a scripted hazard would.
  EXPECT_TRUE(enemy.CallOperation("ApplyDamage", 50));
  EXPECT_EQ(rig.controller->currentScore, 300);
}

TEST_F(Damage, AnEnemyKillScoresShowsTheScoreAndIsDestroyedAtTheEndOfTheFrame) {
  setup.withCamEffects = true;
  Load(2);
  // The ref turns false once the object is gone, which a plain pointer could not show.
  engine::Ref<GameObject> enemy = &Enemy(2, 1).gameObject();
  Kill(Enemy(2, 1));
  EXPECT_EQ(rig.controller->currentScore, 300);
  EXPECT_EQ(rig.scoreText->text(), "300");
  EXPECT_EQ(rig.camEffects->shown, 1);
  EXPECT_EQ(enemy->GetComponent<DeathListener>()->deaths, 1);
  EXPECT_TRUE(enemy);  // deferred
  h.Frames(1);
  EXPECT_FALSE(enemy);
}

TEST_F(Damage, UntaggedObjectsDieWithoutScoreSoundOrCameraEffect) {
  setup.withCamEffects = true;
  Load(2);
  GameObject& crate = GameObject::Create("Crate");
  // The crate gets no Enemy tag, so its death takes the silent path; 150 is more than the default
  // hit points.
  DamageManager& dm = crate.AddComponent<DamageManager>();
  dm.ApplyDamage(150);
  EXPECT_EQ(rig.controller->currentScore, 0);
  EXPECT_EQ(rig.camEffects->shown, 0);
  EXPECT_TRUE(rig.controllerAudio->recentPlays().empty());
  engine::Ref<GameObject> ref = &crate;
  h.Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(Damage, DeathEffectsSpawnAtTheObjectAndTheParticlesAboveIt) {
  setup.enemyEffect = "Explosion";
  setup.enemyParticles = {"Sparks"};
  Load(2);
  const engine::Vector3 at = Enemy(2, 2).transform().position();
  Kill(Enemy(2, 2));
  GameObject* blast = engine::Find("Explosion");
  GameObject* sparks = engine::Find("Sparks");
  ASSERT_TRUE(blast);
  ASSERT_TRUE(sparks);
  EXPECT_EQ(blast->transform().position(), at);
  EXPECT_EQ(sparks->transform().position(), at + engine::Vector3(0, 1.5f, 0));
}

TEST_F(Damage, APooledEffectComesFromThePoolManager) {
  setup.withPools = true;
  setup.enemyEffect = "PooledExplosion";
  Load(2);
  Kill(Enemy(2, 0));
  h.Frames(1);
  GameObject* blast = engine::Find("PooledExplosion");
  ASSERT_TRUE(blast);
  auto* pool = blast->GetComponent<packages::weapons::ObjectPool>();
  EXPECT_EQ(pool->templateName, "PooledExplosion");
  pool->ReturnToPool();
  // Parked copies are counted per template name: 1 after the return, 0 again once the next death
  // has taken it out.
  EXPECT_EQ(packages::weapons::PoolManager::instance->parkedCount("PooledExplosion"), 1u);
  // The next death reuses the parked copy instead of building another.
  Kill(Enemy(2, 1));
  EXPECT_EQ(CountNamed("PooledExplosion"), 1);
  EXPECT_EQ(packages::weapons::PoolManager::instance->parkedCount("PooledExplosion"), 0u);
}

TEST_F(Damage, APooledObjectIsHandedBackInsteadOfDestroyed) {
  setup.withPools = true;
  Load(2);
  GameObject& drone = GameObject::Create("PooledDrone");
  drone.SetTag("Enemy");
  // Having this component is what makes the death hand the object back, so the ref still holds
  // after two frames.
  drone.AddComponent<packages::weapons::ObjectPool>();
  DamageManager& dm = drone.AddComponent<DamageManager>();
  DeathListener& listener = drone.AddComponent<DeathListener>();
  engine::Ref<GameObject> ref = &drone;
  dm.ApplyDamage(100);
  h.Frames(2);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->activeInHierarchy());
  EXPECT_EQ(listener.deaths, 1);  // sent after it was handed back
  EXPECT_EQ(rig.controller->currentScore, 300);
}

TEST_F(Damage, ThePlayersDeathHidesTheFormAndFailsTheLevel) {
  Load(2);
  engine::Ref<GameObject> robot = rig.forms[0];
  Kill(Robot());
  EXPECT_FALSE(robot->activeSelf());
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "true");
  EXPECT_EQ(rig.controller->currentScore, 0);
  EXPECT_EQ(robot->GetComponent<DeathListener>()->deaths, 1);
  // Counts over the whole list of destroy sounds, so the check holds whichever of them was played.
  int booms = 0;
  for (const char* boom : kDestroySounds) booms += plays(rig.controllerAudio, boom);
  EXPECT_EQ(booms, 1);
  Seconds(3.2);
  ASSERT_TRUE(robot);  // not destroyed
  EXPECT_TRUE(rig.failed->activeSelf());

  // Enemies dying afterwards still score and sound, but nothing more happens.
  Kill(Enemy(2, 0));
  Kill(Enemy(2, 1));
  Kill(Enemy(2, 2));
  // Three kills would normally win; after the loss they bring 3 * 300 = 900 points but no coins.
  EXPECT_EQ(rig.controller->currentScore, 900);
  booms = 0;
  for (const char* boom : kDestroySounds) booms += plays(rig.controllerAudio, boom);
  EXPECT_EQ(booms, 4);
  EXPECT_FALSE(rig.success->activeSelf());
  EXPECT_EQ(h.Key("Coins"), 0);
}

TEST_F(Damage, TheThirdKillWinsAndAFourthInTheSameFrameChangesNothingMore) {
  Load(2);
  Kill(Enemy(2, 0));
  Kill(Enemy(2, 1));
  EXPECT_EQ(h.Key("Coins"), 0);
  Kill(Enemy(2, 2));
  EXPECT_EQ(h.Key("Coins"), 1000);
  Kill(Enemy(2, 3));
  // 4 * 300 = 1200: the score goes on counting, while the reward of 1000 is paid once.
  EXPECT_EQ(rig.controller->currentScore, 1200);
  EXPECT_EQ(rig.scoreText->text(), "1200");
  EXPECT_EQ(h.Key("Coins"), 1000);
  EXPECT_EQ(plays(rig.cameraAudio, kLevelComplete), 1);
}

// The last enemy and the player die in the same frame: whichever reports first stands.
TEST_F(Damage, LastEnemyFirstThenThePlayerKeepsTheWin) {
  Load(2);
  Kill(Enemy(2, 0));
  Kill(Enemy(2, 1));
  Kill(Enemy(2, 2));
  Kill(Robot());
  EXPECT_FALSE(rig.forms[0]->activeSelf());
  EXPECT_EQ(plays(rig.cameraAudio, kLevelFailed), 0);
  // Well past the 3.2 seconds at which the failed panel is up in the test of the player's death,
  // so a late loss would show.
  Seconds(6.6);
  EXPECT_TRUE(rig.success->activeSelf());
  EXPECT_FALSE(rig.failAnim->activeSelf());
  EXPECT_FALSE(rig.failed->activeSelf());
  EXPECT_EQ(h.Key("Coins"), 1000);
}

TEST_F(Damage, ThePlayerFirstThenTheLastEnemyKeepsTheLoss) {
  h.SetKey("Mode", 1);
  // Stored so the check at the end can tell that the lost level left the unlock count at 2.
  h.SetKey("LevelLock1", 2);
  Load(2);
  Kill(Enemy(2, 0));
  Kill(Enemy(2, 1));
  Kill(Robot());
  Kill(Enemy(2, 2));
  EXPECT_EQ(rig.controller->currentScore, 900);
  EXPECT_EQ(plays(rig.cameraAudio, kLevelComplete), 0);
  Seconds(6.6);
  EXPECT_TRUE(rig.failed->activeSelf());
  EXPECT_FALSE(rig.victoryAnim->activeSelf());
  EXPECT_FALSE(rig.success->activeSelf());
  EXPECT_EQ(h.Key("Coins"), 0);
  EXPECT_EQ(h.Key("LevelLock1"), 2);
}

TEST_F(Damage, BlodDoesNothing) {
  Load(2);
  DamageManager& enemy = Enemy(2, 0);
  enemy.blod();
  EXPECT_EQ(enemy.HP, 100);
  EXPECT_EQ(FieldOf(enemy, "dead"), "false");
}

TEST_F(Damage, ADeathWithNoLevelControllerStillRemovesTheObject) {
  // Load is not called, so the object exists without a level around it.
  h.Fixture([] {
    GameObject& e = GameObject::Create("LoneEnemy");
    e.SetTag("Enemy");
    e.AddComponent<DamageManager>();
  });
  h.Frames(1);
  GameObject* lone = h.Find("LoneEnemy");
  engine::Ref<GameObject> ref = lone;
  lone->GetComponent<DamageManager>()->ApplyDamage(100);
  h.Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace

// Enemies while play is held (the briefing before the start, a dialog, an advert): every kind
// waits where it is without a shot and takes up the fight once play resumes; the tutorial holds
// only the clock, and they fight then. And the droids' look-up of the player, which must not walk
// the scene while every form is hidden.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/enemies/EnemyFixture.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/PlayerLookup.h"

namespace enemytest {
namespace {

using content::DroidKind;
using engine::GameObject;
using engine::Vector3;
namespace m = engine::math;

struct HeldCase {
  const char* what;
  DroidKind kind;
  Vector3 player;
  PlayHold::By by;  // what holds play in the first test
};
std::ostream& operator<<(std::ostream& o, const HeldCase& c) { return o << c.what; }
class Held : public EnemyTest, public ::testing::WithParamInterface<HeldCase> {
 protected:
  void TearDown() override {
    TimeController::isGamePaused = false;
    PlayHold::Reset();
  }
};

TEST_P(Held, AnAttackingDroidNeitherMovesNorFiresUntilPlayResumes) {
  const HeldCase& c = GetParam();
  Build(c.player, [&] { Droid("D", c.kind, {0, 0, 0}, 0); });
  DamageManager& droid = *engine::Find("Droids/D")->GetComponent<DamageManager>();
  auto& gun = *droid.GetComponent<packages::droidai::DroidWeapon>();
  WaitReady(droid);
  TimeController::isGamePaused = c.by != PlayHold::By::Advert;  // an advert stops time instead
  PlayHold::Set(c.by, true);
  BrainOf(droid).PlayerSpotted();
  const Vector3 at = droid.transform().position();
  h.Seconds(3);
  EXPECT_TRUE(BrainOf(droid).IsAttacking());
  EXPECT_EQ(gun.shotsFired(), 0);
  EXPECT_LT(m::Distance(droid.transform().position(), at), 0.05f);
  TimeController::isGamePaused = false;
  PlayHold::Set(c.by, false);
  h.Seconds(3);
  EXPECT_GE(gun.shotsFired(), 1);
}

TEST_P(Held, WhileTheTutorialHoldsOnlyTheClockADroidFights) {
  const HeldCase& c = GetParam();
  Build(c.player, [&] { Droid("D", c.kind, {0, 0, 0}, 0); });
  DamageManager& droid = *engine::Find("Droids/D")->GetComponent<DamageManager>();
  auto& gun = *droid.GetComponent<packages::droidai::DroidWeapon>();
  WaitReady(droid);
  TimeController::isGamePaused = true;
  BrainOf(droid).PlayerSpotted();
  h.Seconds(3);
  EXPECT_GE(gun.shotsFired(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Held,
                         ::testing::Values(HeldCase{"roller", DroidKind::Roller, {0, 0, 9}, PlayHold::By::Briefing},
                                           HeldCase{"hover", DroidKind::Hover, {0, 0, 10}, PlayHold::By::Results},
                                           HeldCase{"turret", DroidKind::Turret, {0, 0, 10}, PlayHold::By::Advert},
                                           HeldCase{"roller under an advert", DroidKind::Roller, {0, 0, 9},
                                                    PlayHold::By::Advert}));

TEST_F(EnemyTest, WithEveryFormHiddenTheLookUpWalksNothingAndFindsTheNextFormShown) {
  Build({0, 0, 5}, [] {
    GameObject& car = GameObject::Create("Car");
    car.SetTag("Player");
    car.SetActive(false);
  });
  GameObject& car = *h.Find("Car");
  ASSERT_EQ(packages::droidai::FindPlayer(), &player());
  // The level is won: the robot goes and no form takes its place.
  player().SetActive(false);
  const uint64_t before = h.engine().sceneWalks();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(packages::droidai::FindPlayer(), nullptr);
  car.SetActive(true);
  EXPECT_EQ(packages::droidai::FindPlayer(), &car);
  EXPECT_EQ(h.engine().sceneWalks(), before);
  // A form that is gone for good sends it looking again, and the other one is still found.
  car.SetActive(false);
  player().SetActive(true);
  engine::DestroyImmediate(&car);
  EXPECT_EQ(packages::droidai::FindPlayer(), &player());
  player().SetActive(false);
  EXPECT_EQ(packages::droidai::FindPlayer(), nullptr);
  EXPECT_EQ(h.engine().sceneWalks(), before + 1);
}

}  // namespace
}  // namespace enemytest

// Robot soldiers on the navigation mesh: range and stopping-distance boundaries, the shot
// cadence, patrol wrap-around, no decisions without a player, "OnDead"; patrol markers; squads.
#include <gtest/gtest.h>

#include <ostream>

#include "content/scenes/GameplayEnemies.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/enemies/AIRobotController.h"
#include "game/enemies/SquadMemberSetter.h"
#include "game/enemies/Waypoint.h"
#include "game/enemies/EnemyFixture.h"
#include "game/level/GamePlayController.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "packages/squad/SquadCaptain.h"
#include "packages/weapons/WeaponLauncher.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace m = engine::math;

class Soldier : public EnemyTest {
 protected:
  // A 60 m floor with its navigation mesh, the level controller's current player at `playerAt`,
  // and one soldier at the origin facing +z with `markers` patrol markers 1 m apart ahead of it.
  void Make(Vector3 playerAt, float range, float stop, int markers = 0) {
    h.Fixture([&] {
      GameObject& floor = GameObject::Create("Floor");
      floor.AddComponent<engine::NavMeshSource>();
      auto& box = floor.AddComponent<engine::BoxCollider>();
      box.size = {60, 1, 60};
      box.center = {0, -0.5f, 0};
      GameObject& p = GameObject::Create("Player");
      p.SetTag("Player");
      p.transform().SetPosition(playerAt);
      auto& hub = GameObject::Create("GamePlay").AddComponent<GamePlayController>();
      hub.SetEnabled(false);  // only its current player is wanted here
      hub.currentPlayer = &p;
      std::vector<Ref<GameObject>> marks;
      for (int i = 0; i < markers; ++i) {
        GameObject& mark =
            engine::Primitives::CreateObject(engine::PrimitiveType::Sphere, "Mark" + std::to_string(i));
        mark.transform().SetPosition({0, 0, 0.5f * static_cast<float>(i)});
        marks.emplace_back(&mark);
      }
      GameObject& group = GameObject::Create("Squad");
      static const content::Palette palette(0);
      DamageManager& dm = content::BuildEnemySoldier("S", group.transform(), palette, {0, 0, 0}, 0, marks);
      auto& ai = *dm.GetComponent<AIRobotController>();
      ai.range = range;
      ai.stoppingDist = stop;
      dm.gameObject().GetComponentInChildren<packages::weapons::WeaponLauncher>()->fireRate = 0;
    });
    ASSERT_TRUE(h.engine().System<engine::NavigationSystem>().WaitForBake());
    soldier = engine::Find("Squad/S")->GetComponent<AIRobotController>();
  }
  engine::NavMeshAgent& agent() { return *soldier->GetComponent<engine::NavMeshAgent>(); }
  std::string clip() { return soldier->GetComponent<engine::Animator>()->GetCurrentClipName(0); }
  int shots() { return soldier->gameObject().GetComponentInChildren<packages::weapons::WeaponLauncher>()->shotsFired(); }
  Ref<AIRobotController> soldier;
};

struct Distance {
  const char* what;
  float player, range, stop;
  bool stopped;
  const char* clip;  // after one frame; "Idle" also while shooting (only every third frame plays)
  int markers;
};
std::ostream& operator<<(std::ostream& o, const Distance& d) { return o << d.what; }
class Decision : public Soldier, public ::testing::WithParamInterface<Distance> {};

TEST_P(Decision, RangeAndStoppingDistanceIncludeTheirBoundaries) {
  const Distance& d = GetParam();
  Make({0, 0, 100}, d.range, d.stop, d.markers);
  h.Frames(1);
  // Level with the soldier where the mesh put it, so the distance is exact.
  const Vector3 at = soldier->transform().position();
  engine::Find("Player")->transform().SetPosition(at + Vector3(0, 0, d.player));
  h.Frames(1);
  EXPECT_FLOAT_EQ(soldier->distance(), d.player);
  EXPECT_EQ(agent().isStopped, d.stopped);
  EXPECT_EQ(clip(), d.clip);
  EXPECT_EQ(soldier->shots(), d.stopped && d.player <= d.stop ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, Decision,
    ::testing::Values(Distance{"exactly at range: runs", 10, 10, 4, false, "Run", 0},
                      Distance{"just beyond range, no markers: idles", 10.5f, 10, 4, true, "Idle", 0},
                      Distance{"just beyond range, markers: patrols", 10.5f, 10, 4, false, "Walk", 2},
                      Distance{"exactly at stopping distance: shoots", 4, 10, 4, true, "Idle", 0},
                      Distance{"range 0 ignores a player 1 m off", 1, 0, 0, true, "Idle", 0}));

TEST_F(Soldier, ShootsEveryThirdFrameInTheShootingState) {
  Make({0, 0, 3}, 10, 5);
  h.Frames(2);
  EXPECT_EQ(shots(), 0);
  h.Frames(1);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(clip(), "Shoot");
  h.Frames(6);
  EXPECT_EQ(shots(), 3);
  // It faces the player, tilting towards one above it.
  engine::GameObject& p = *engine::Find("Player");
  p.transform().SetPosition({0, 3, 3});
  h.Frames(1);
  EXPECT_LT(m::Angle(soldier->transform().forward(), p.transform().position() - soldier->transform().position()),
            1.0f);
}

TEST_F(Soldier, WaitsWithoutAShotWhileTheLevelIsHeld) {
  Make({0, 0, 3}, 10, 5);
  // As the briefing holds a level: the clock and play.
  TimeController::isGamePaused = true;
  PlayHold::Set(PlayHold::By::Briefing, true);
  h.Frames(9);
  const int held = shots();
  const bool stopped = agent().isStopped;
  const std::string pose = clip();
  TimeController::isGamePaused = false;
  PlayHold::Set(PlayHold::By::Briefing, false);
  EXPECT_EQ(held, 0);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(pose, "Idle");
  h.Frames(3);
  EXPECT_EQ(shots(), 1);
}

TEST_F(Soldier, PatrolWrapsFromTheLastMarkerToTheFirst) {
  // Three markers within 2 m: each frame reaches the current one and moves on.
  Make({0, 0, 50}, 10, 4, 3);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    h.Frames(1);
    seen.push_back(soldier->wayPoint());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  // Patrol markers hide themselves.
  EXPECT_FALSE(engine::Find("Mark0")->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(Soldier, WithoutAPlayerItDecidesNothingAndOnDeadPlaysDead) {
  Make({0, 0, 3}, 10, 5);
  h.Frames(1);
  ASSERT_TRUE(agent().isStopped);
  const Vector3 destination = agent().destination();
  GamePlayController::instance->currentPlayer.Reset();
  engine::Find("Player")->transform().SetPosition({0, 0, 50});
  h.Frames(5);
  EXPECT_TRUE(agent().isStopped);
  EXPECT_EQ(agent().destination(), destination);
  EXPECT_EQ(soldier->shots(), 1);
  // The damage component's death sends "OnDead".
  soldier->GetComponent<DamageManager>()->ApplyDamage(1000);
  EXPECT_EQ(clip(), "Dead");
}

TEST_F(EnemyTest, ASquadKeepsItsFormationBehindTheCaptain) {
  Build({0, 0, 100}, [] {
    GameObject& lead = GameObject::Create("Captain");
    lead.transform().SetEulerAngles({0, 90, 0});  // facing east
    auto& captain = lead.AddComponent<packages::squad::SquadCaptain>();
    captain.spacing = 2;
    auto& setter = GameObject::Create("Setter").AddComponent<SquadMemberSetter>();
    setter.captain = &captain;
    for (int i = 0; i < 3; ++i)
      setter.squadMembers.emplace_back(
          &GameObject::Create("Member" + std::to_string(i)).AddComponent<packages::squad::SquadFollower>());
  });
  auto& captain = *engine::Find("Captain")->GetComponent<packages::squad::SquadCaptain>();
  ASSERT_EQ(captain.squadMembers().size(), 3u);
  h.Frames(1);
  // Two files two metres behind (west of) the captain, then the next rank.
  const Vector3 expected[] = {{-2, 0, 1}, {-2, 0, -1}, {-4, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    auto* f = engine::Find("Member" + std::to_string(i))->GetComponent<packages::squad::SquadFollower>();
    ASSERT_TRUE(f->marker);
    EXPECT_LT(m::Distance(f->marker->position(), expected[i]), 1e-3f) << i;
  }
  // The list is replaceable.
  captain.SetSquadMembers({});
  EXPECT_TRUE(captain.squadMembers().empty());
}

}  // namespace
}  // namespace enemytest

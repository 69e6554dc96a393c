// The levels' enemies as the player meets them: the kinds each briefing names, a destroyed droid
// that scores exactly 300 once and leaves exactly one burning wreck, asleep droids that shrug off
// hits, and soldiers standing on the navigation mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "game/enemies/AIRobotController.h"
#include "game/enemies/DroidDestroyer.h"
#include "game/enemies/DroidHealth.h"
#include "game/enemies/HoverAttackMoveController.h"
#include "game/enemies/StaticAttackController.h"
#include "game/enemies/WheelerAttackMoveController.h"
#include "game/level/DamageManager.h"
#include "game/level/DistanceCheck.h"
#include "packages/droidai/DroidBrain.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/Sight.h"
#include "packages/waypoint/WaypointMover.h"
#include "engine/physics/SphereCollider.h"
#include "packages/weapons/DamageReceiver.h"

namespace scenetest {
namespace {

int CountNamed(const std::string& name) {
  int n = 0;
  engine::ForEachObject(
      [&](engine::GameObject& g) {
        if (g.name() == name && !g.destroyPending()) ++n;
        return true;
      },
      true);
  return n;
}

class Enemies : public SceneTest {
 protected:
  // One letter per enemy of the group: R roller, H hover, T turret, S soldier.
  std::string KindsOf(int level) {
    std::string kinds;
    for (const std::string& path : DroidsOf(level)) kinds += KindOf(Object(path));
    return kinds;
  }
  static char KindOf(engine::GameObject& g) {
    engine::GameObject* obj = &g;
    if (obj->GetComponent<AIRobotController>()) return 'S';
    if (obj->GetComponentInChildren<WheelerAttackMoveController>(true)) return 'R';
    if (obj->GetComponentInChildren<HoverAttackMoveController>(true)) return 'H';
    if (obj->GetComponentInChildren<StaticAttackController>(true)) return 'T';
    return '?';
  }
};

struct Briefing {
  int level;
  const char* kinds;
};
std::ostream& operator<<(std::ostream& o, const Briefing& b) { return o << "level " << b.level; }
class LevelKinds : public Enemies, public ::testing::WithParamInterface<Briefing> {};

TEST_P(LevelKinds, EachLevelSendsTheKindsItsBriefingNames) {
  const Briefing& b = GetParam();
  LoadGameplay(b.level);
  EXPECT_EQ(KindsOf(b.level), b.kinds);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelKinds,
                         ::testing::Values(Briefing{1, "RRRR"},          // cars
                                           Briefing{2, "TRTRT"},         // tanks
                                           Briefing{3, "HHHHHH"},        // jets and helicopters
                                           Briefing{8, "SSHSSSHSS"},     // AI-controlled enemies
                                           Briefing{10, "SRHTRSRHTRT"})  // and the heavy turret
);

TEST_F(Enemies, ADestroyedDroidScoresExactlyOnceAndLeavesExactlyOneWreck) {
  LoadGameplay(2);
  engine::GameObject& droid = Object("Level2/Droid2");  // a heavy roller
  auto* receiver = droid.GetComponent<packages::weapons::DamageReceiver>();
  ASSERT_NE(receiver, nullptr);
  // A rocket's record, the robot's blow and an explosion all in the one frame, each lethal.
  receiver->ApplyDamage(packages::weapons::DamageRecord{1000, &Object("Robot")});
  receiver->ApplyDamage(1000);
  droid.GetComponent<DamageManager>()->ApplyDamage(packages::weapons::DamageRecord{1000, {}});
  EXPECT_EQ(Level().currentScore, 300);
  EXPECT_EQ(TextOf("ScoreText"), "300");
  EXPECT_EQ(CountNamed("RollerWreck"), 1);
  h.Frames(1);
  EXPECT_EQ(h.Find("Level2/Droid2"), nullptr);
  EXPECT_EQ(CountNamed("RollerWreck"), 1);
  EXPECT_EQ(Level().currentScore, 300);
  // And it burns: flames on, then the wreck goes for good.
  h.Seconds(1.1);
  EXPECT_TRUE(Active("RollerWreck/Flames"));
  h.Seconds(8);
  EXPECT_EQ(CountNamed("RollerWreck"), 0);
  EXPECT_EQ(Level().currentScore, 300);
}

TEST_F(Enemies, AnAsleepDroidShrugsOffHitsAndScoresNothing) {
  LoadGameplay(2);
  DamageManager& harbour = Get<DamageManager>("GroundEnemies/HarbourDroid1");
  harbour.ApplyDamage(1000);
  EXPECT_EQ(Level().currentScore, 0);
  EXPECT_EQ(harbour.HP, 100);
  EXPECT_FLOAT_EQ(harbour.GetComponent<DroidHealth>()->health, 100);
  EXPECT_EQ(CountNamed("RollerWreck"), 0);
  EXPECT_TRUE(Active("GroundEnemies/HarbourDroid1"));
}

TEST_F(Enemies, SoldiersStandOnTheNavigationMesh) {
  LoadGameplay(8);
  ASSERT_TRUE(h.engine().System<engine::NavigationSystem>().WaitForBake());
  h.Frames(2);
  int soldiers = 0;
  for (const std::string& path : DroidsOf(8)) {
    auto* agent = Object(path).GetComponent<engine::NavMeshAgent>();
    if (!agent) continue;
    ++soldiers;
    EXPECT_TRUE(agent->isOnNavMesh()) << path;
  }
  EXPECT_EQ(soldiers, 7);
  EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
}

// A player who stands still at a level's start must lose by the clock: no enemy of that level or
// of the shared ones may see it, reach it with a gun or walk up to it from where it stands guard
// (the patrols' whole beats count), and no wake zone may cover the start.
TEST_F(Enemies, NothingSeesOrReachesALevelsStartFromItsPost) {
  LoadGameplay(1);
  constexpr float kMargin = 2;
  auto flat = [](engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
  for (int level = 1; level <= 10; ++level) {
    const engine::Vector3 start = Object("StartPoint" + std::to_string(level)).transform().position();
    std::vector<engine::GameObject*> enemies;
    for (const char* group : {"Enemies", "GroundEnemies"})
      for (engine::Transform* t : Object(group).transform().children()) enemies.push_back(&t->gameObject());
    for (engine::Transform* t : Object("Level" + std::to_string(level)).transform().children())
      enemies.push_back(&t->gameObject());
    for (engine::GameObject* e : enemies) {
      if (!e->CompareTag("Enemy")) continue;
      SCOPED_TRACE("level " + std::to_string(level) + ": " + e->name());
      const engine::Vector3 at = e->transform().position();
      if (auto* sight = e->GetComponent<packages::droidai::Sight>()) {
        EXPECT_GT(flat(at, start), sight->range + kMargin);
        EXPECT_GT(flat(at, start), e->GetComponent<packages::droidai::DroidWeapon>()->range + kMargin);
      }
      if (auto* soldier = e->GetComponent<AIRobotController>()) {
        EXPECT_GT(engine::math::Distance(at, start), soldier->range + kMargin);
        for (const auto& mark : soldier->wayPoints)
          if (engine::GameObject* m = mark.Get())
            EXPECT_GT(engine::math::Distance(m->transform().position(), start), soldier->range + kMargin);
      }
      if (auto* armed = e->GetComponent<DistanceCheck>()) {
        EXPECT_GT(engine::math::Distance(at, start), armed->range);
        if (auto* beat = e->GetComponent<packages::waypoint::WaypointMover>())
          for (const auto& point : beat->points)
            if (engine::Transform* p = point.Get())
              EXPECT_GT(engine::math::Distance(p->position(), start), armed->range);
      }
    }
    for (const char* zone : {"PlazaWakeZone", "HarbourWakeZone"}) {
      engine::GameObject& z = Object(zone);
      EXPECT_GT(engine::math::Distance(z.transform().position(), start),
                z.GetComponent<engine::SphereCollider>()->radius + kMargin)
          << zone << ", level " << level;
    }
  }
}

// Whoever shot the robot last is the armed vehicle that fired, not the group the level keeps it in.
TEST_F(SceneTest, TheRobotsLatestHitNamesTheVehicleThatFired) {
  struct Shooter {
    int level;
    const char* path;
  };
  const Shooter kShooters[] = {{2, "Level2/Tank2"}, {5, "Level5/ArmedCar5"}, {10, "Level10/Tank10"}};
  for (const Shooter& s : kShooters) {
    SCOPED_TRACE(s.path);
    LoadGameplay(s.level);
    // Only this shooter is left to fire; the robot stands on the street beside it.
    for (const std::string& d : DroidsOf(s.level)) Object(d).SetActive(false);
    for (const char* shared : {"Enemies", "GroundEnemies"}) Object(shared).SetActive(false);
    engine::GameObject& shooter = Object(s.path);
    const engine::Vector3 at = shooter.transform().position();
    Object("Robot").transform().SetPosition({at.x, 0, at.z + 8});
    DamageManager& robot = Get<DamageManager>("Robot");
    ASSERT_TRUE(h.FramesUntil([&] { return robot.LatestHit.Get() != nullptr; }, 900)) << "never hit";
    EXPECT_EQ(robot.LatestHit->Path(), s.path);
  }
}

// The harbour's droids sleep until the player walks into their wake zone. A droid destroyed
// before that has nothing left to wake: the zone wakes the ones still there and says nothing of
// the others.
TEST_F(SceneTest, TheHarbourWakeZoneWakesTheDroidsStillThere) {
  struct Case {
    std::vector<const char*> killed;
    std::vector<const char*> woken;
  };
  const Case kCases[] = {
      {{}, {"HarbourDroid1", "HarbourDroid2"}},
      {{"HarbourDroid1"}, {"HarbourDroid2"}},
      {{"HarbourDroid1", "HarbourDroid2"}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.killed.empty() ? "none destroyed" : c.killed.size() == 1 ? "one destroyed" : "both destroyed");
    LoadGameplay(8);
    // Asleep they shrug off hits; destroyed outright, as a fight that woke them would end.
    for (const char* d : c.killed) Get<DamageManager>(d).Dead();
    h.Frames(1);
    for (const char* d : c.killed) ASSERT_EQ(h.Find(d), nullptr) << d;
    engine::log::ClearRecent();
    Object("Robot").transform().SetPosition(Object("HarbourWakeZone").transform().position());
    h.Frames(3);
    EXPECT_EQ(Lines(engine::LogLevel::Error), std::vector<std::string>{});
    for (const char* d : c.woken) {
      auto* brain = Object(d).GetComponentInChildren<packages::droidai::DroidBrain>();
      ASSERT_NE(brain, nullptr) << d;
      EXPECT_TRUE(brain->IsSwitchedOn()) << d;
    }
  }
}

}  // namespace
}  // namespace scenetest

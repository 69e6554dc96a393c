// The city's small behaviours where the levels put them: kiosks that the robot knocks down and
// that stand again a minute later, the prototype that a tap smashes, and the laboratory's crate
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/scenes/CrateDrop.h"
#include "content/scenes/SceneTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "game/level/DamageManager.h"
#include "game/util/DemolishBuilding.h"
#include "game/util/MeshDestroy.h"
#include "game/util/SceneUtilities.h"
#include "packages/destruction/RigidDestructible.h"

namespace scenetest {
namespace {

TEST_F(SceneTest, LevelThreesKiosksFallToTheRobotAndStandAgainAMinuteLater) {
  LoadGameplay(3);
  // The robot stands still here for a minute: without its enemies sent away, the level's hover
  // droids would shoot it down long before then and the lost level would stop the clock.
  for (const std::string& d : DroidsOf(3)) Object(d).SetActive(false);
  for (const char* shared : {"Enemies", "GroundEnemies"}) Object(shared).SetActive(false);
  auto& kiosk = Get<packages::destruction::RigidDestructible>("Level3/KioskL");
  engine::Collision hit;
  hit.gameObject = &Object("Robot");
  hit.relativeVelocity = {0, 0, 8};
  Get<DemolishBuilding>("Level3/KioskL").OnCollisionEnter(hit);
  h.Frames(1);
  ASSERT_TRUE(kiosk.demolished());
  ASSERT_NE(kiosk.fragments(), nullptr);
  EXPECT_EQ(kiosk.fragments()->transform().childCount(), 12u);
  EXPECT_FALSE(Get<packages::destruction::RigidDestructible>("Level3/KioskR").demolished());
  h.Seconds(59.5);
  EXPECT_TRUE(kiosk.demolished());
  h.Seconds(1);
  EXPECT_FALSE(kiosk.demolished());
  EXPECT_EQ(engine::Find("KioskL Pieces"), nullptr);
  EXPECT_GT(Get<DamageManager>("Robot").HP, 0);
}

TEST_F(SceneTest, ATapSmashesLevelTwosPrototype) {
  LoadGameplay(2);
  ASSERT_TRUE(Active("Level2/Prototype"));
  engine::Input::BeginTouch(0, {900, 300});
  h.Frames(1);
  engine::Input::EndTouch(0);
  h.Frames(2);
  EXPECT_EQ(h.Find("Level2/Prototype"), nullptr);
  EXPECT_EQ(MeshDestroy::liveFragments(), 4);
}

// Where the belt's first crate is, along the belt's own length.
float AlongBelt(engine::GameObject& belt) {
  engine::Transform* crate = belt.transform().Find("Crate1");
  if (!crate) return 0;
  const engine::Vector3 d = crate->position() - belt.transform().position();
  return glm::dot(d, belt.transform().rotation() * engine::Vector3(0, 0, 1));
}

int LiveCrates(engine::GameObject& line) {
  int n = 0;
  for (engine::Transform* c : line.transform().children())
    if (c->gameObject().name() == "Crate" && !c->gameObject().destroyPending()) ++n;
  return n;
}

TEST_F(SceneTest, LevelTwosCrateLineRunsBothWaysAndItsDroppedCratesClearAway) {
  LoadGameplay(2);
  auto& line = Get<content::CrateDrop>("Level2/CrateLine");
  // The belts: the first forwards, the return line backwards, as their speeds say.
  h.Seconds(0.5);
  const float up = AlongBelt(Object("Level2/CrateLine/AssemblyLine")), back = AlongBelt(Object("Level2/CrateLine/ReturnLine"));
  h.Seconds(0.5);
  EXPECT_GT(AlongBelt(Object("Level2/CrateLine/AssemblyLine")), up + 0.5f);
  EXPECT_LT(AlongBelt(Object("Level2/CrateLine/ReturnLine")), back - 0.5f);
  EXPECT_EQ(Get<engine::Animator>("Level2/CrateLine/AssemblyLine").GetFloat("runspeed"), 1);
  EXPECT_EQ(Get<engine::Animator>("Level2/CrateLine/ReturnLine").GetFloat("runspeed"), -1);
  // Speed 0 stops the belt where it is.
  Get<animationchecker>("Level2/CrateLine/AssemblyLine").speed = 0;
  h.Frames(2);
  const float stopped = AlongBelt(Object("Level2/CrateLine/AssemblyLine"));
  h.Seconds(0.5);
  EXPECT_TRUE(Get<engine::Animator>("Level2/CrateLine/AssemblyLine").IsInState("Still"));
  EXPECT_FLOAT_EQ(AlongBelt(Object("Level2/CrateLine/AssemblyLine")), stopped);

  // The hopper drops a crate from its chute every 2 s; each lies 6 s, so at most three lie about.
  const engine::Vector3 chute = Object("Level2/CrateLine/Hopper/Chute").transform().position();
  const int before = line.dropped;
  h.Seconds(2.05);
  ASSERT_EQ(line.dropped, before + 1);
  int most = 0;
  for (int i = 0; i < 20; ++i) {
    h.Seconds(1);
    most = std::max(most, LiveCrates(Object("Level2/CrateLine")));
  }
  EXPECT_EQ(most, 3);
  EXPECT_GE(line.dropped, before + 10);
  // The latest crate fell from the chute to the ground below it.
  engine::Transform* latest = nullptr;
  for (engine::Transform* c : Object("Level2/CrateLine").transform().children())
    if (c->gameObject().name() == "Crate") latest = c;
  ASSERT_NE(latest, nullptr);
  h.Seconds(1.5);
  EXPECT_LT(latest->position().y, chute.y - 0.8f);
  EXPECT_LT(engine::math::Distance({latest->position().x, 0, latest->position().z}, {chute.x, 0, chute.z}), 2.0f);
}

// The drop counter is read by the console and may be set from it: near the top of its range it
// stops at the limit instead of wrapping into negative counts.
TEST_F(SceneTest, TheCrateLinesDropCounterStopsAtItsLimit) {
  struct Case {
    int32_t from;
    int hoppers;
    int drops;
    int32_t counted;
  };
  constexpr int32_t kMax = INT32_MAX;
  const Case kCases[] = {
      {0, 1, 2, 2},
      {kMax - 1, 2, 1, kMax},
      {kMax - 3, 1, 2, kMax - 1},
      {kMax, 1, 3, kMax},
  };
  for (const Case& c : kCases) {
    content::CrateDrop* line = nullptr;
    h.Fixture([&] {
      engine::GameObject& root = engine::GameObject::Create("CrateLine");
      line = &root.AddComponent<content::CrateDrop>();
      line->interval = 1;
      line->crateLife = 0.5f;
      for (int i = 0; i < c.hoppers; ++i)
        engine::GameObject::Create("Hopper" + std::to_string(i), &root.transform()).AddComponent<ObjectSpawner>();
    });
    line->dropped = c.from;
    h.Seconds(c.drops * 1.0 + 0.5);
    EXPECT_EQ(line->dropped, c.counted) << "from " << c.from << " with " << c.hoppers << " hoppers";
  }
}

}  // namespace
}  // namespace scenetest

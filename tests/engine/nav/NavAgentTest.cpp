#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

GameObject& Block(const std::string& name, Vector3 center, Vector3 size, Transform* parent) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().SetPosition(center);
  g.AddComponent<BoxCollider>().size = size;
  return g;
}

// A 40 x 40 m floor (top at y = 0) carrying a NavMeshSource; optionally a wall across the middle
// from z = -10 to 10, so that going from x = -8 to x = 8 means walking round one of its ends.
GameObject& Level(bool wall) {
  GameObject& level = GameObject::Create("Level");
  level.AddComponent<NavMeshSource>();
  Block("Floor", {0, -0.5f, 0}, {40, 1, 40}, &level.transform());
  if (wall) Block("Wall", {0, 1.5f, 0}, {1, 3, 20}, &level.transform());
  return level;
}

NavMeshAgent& Walker(const std::string& name, Vector3 at) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetPosition(at);
  return g.AddComponent<NavMeshAgent>();
}

float Flat(Vector3 a, Vector3 b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST(NavAgentTest, WalksAroundAWallAndRemainingDistanceFallsToZero) {
  test::Harness h;
  Ref<NavMeshAgent> agent;
  h.Fixture([&] {
    Level(true);
    agent = &Walker("Walker", {-8, 0, 0});
  });
  auto& nav = h.engine().System<NavigationSystem>();
  ASSERT_TRUE(nav.WaitForBake());
  EXPECT_GT(nav.polygonCount(), 0);
  const Vector3 goal(8, 0, 0);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->pathPending());
  h.Frames(1);
  ASSERT_TRUE(agent->hasPath());
  float first = agent->remainingDistance();
  EXPECT_GT(first, 16 + 4);  // round the wall, well over the straight 16 m
  float last = first;
  bool dropped = true;
  for (int frame = 0; frame < 60 * 20 && agent->remainingDistance() > 0.01f; ++frame) {
    h.Frames(1);
    Vector3 p = agent->transform().position();
    if (std::abs(p.x) < 0.5f) {
      EXPECT_GT(std::abs(p.z), 10) << "walked through the wall";
    }
    float now = agent->remainingDistance();
    if (frame % 30 == 29) {  // every half second it is clearly nearer
      dropped = dropped && now < last;
      last = now;
    }
  }
  EXPECT_TRUE(dropped);
  EXPECT_LT(agent->remainingDistance(), 0.01f);
  EXPECT_LT(Flat(agent->transform().position(), goal), 0.1f);
  EXPECT_NEAR(agent->transform().position().y, 0, 0.25f);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  // It faced where it walked: last leg heads towards +x.
  EXPECT_GT(agent->transform().forward().x, 0.3f);
}

TEST(NavAgentTest, UnreachableDestinationLeavesItAtTheClosestReachablePoint) {
  test::Harness h;
  Ref<NavMeshAgent> agent;
  h.Fixture([&] {
    GameObject& level = Level(false);
    Block("Island", {30, -0.5f, 0}, {10, 1, 10}, &level.transform());  // beyond a 5 m gap
    agent = &Walker("Walker", {0, 0, 0});
  });
  ASSERT_TRUE(h.engine().System<NavigationSystem>().WaitForBake());
  ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
  h.Seconds(12);
  Vector3 p = agent->transform().position();
  EXPECT_GT(p.x, 18.5f);
  EXPECT_LT(p.x, 20);
  EXPECT_NEAR(p.z, 0, 1);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);
  // Nowhere near the mesh at all: refused, and the agent stays put.
  log::SetEchoToStderr(false);
  EXPECT_FALSE(agent->SetDestination({1000, 0, 0}));
  log::SetEchoToStderr(true);
  h.Seconds(1);
  EXPECT_LT(Flat(agent->transform().position(), p), 0.05f);
}

TEST(NavAgentTest, AgentsCrossingHeadOnKeepClearOfEachOther) {
  test::Harness h;
  Ref<NavMeshAgent> a, b;
  h.Fixture([&] {
    Level(false);
    a = &Walker("A", {-8, 0, 0});
    b = &Walker("B", {8, 0, 0});
  });
  ASSERT_TRUE(h.engine().System<NavigationSystem>().WaitForBake());
  a->SetDestination({8, 0, 0});
  b->SetDestination({-8, 0, 0});
  float closest = 100;
  for (int i = 0; i < 60 * 12; ++i) {
    h.Frames(1);
    closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
  }
  EXPECT_GT(closest, 0.8f);  // radii 0.5 each: they stepped aside rather than walk through
  EXPECT_LT(Flat(a->transform().position(), {8, 0, 0}), 0.3f);
  EXPECT_LT(Flat(b->transform().position(), {-8, 0, 0}), 0.3f);
}

TEST(NavAgentTest, StoppedAgentBrakesKeepsItsPathAndGoesOnWhenReleased) {
  test::Harness h;
  Ref<NavMeshAgent> agent;
  h.Fixture([&] {
    Level(false);
    agent = &Walker("Walker", {-15, 0, 0});
    agent->stoppingDistance = 1;
  });
  ASSERT_TRUE(h.engine().System<NavigationSystem>().WaitForBake());
  agent->SetDestination({15, 0, 0});
  h.Seconds(2);
  agent->isStopped = true;
  h.Seconds(2);
  Vector3 held = agent->transform().position();
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  h.Seconds(1);
  EXPECT_LT(Flat(agent->transform().position(), held), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  h.Seconds(12);
  float left = Flat(agent->transform().position(), {15, 0, 0});
  EXPECT_GT(left, 0.8f);  // stops a stopping distance short
  EXPECT_LT(left, 1.3f);
}

TEST(NavAgentTest, DestinationSetBeforeTheBakeEndsIsFollowedOnceTheMeshIsIn) {
  test::Harness h;
  Ref<NavMeshAgent> agent;
  h.Fixture([&] {
    Level(false);
    agent = &Walker("Walker", {0, 0, 0});
  });
  // The bake runs on its own threads; the agent may ask before it is in.
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
  h.engine().System<NavigationSystem>().WaitForBake();
  h.Seconds(5);
  EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 0.1f);
}

TEST(NavAgentTest, TimeScaleZeroHoldsAgentsAndMovingTheObjectWarpsIt) {
  test::Harness h;
  Ref<NavMeshAgent> agent;
  h.Fixture([&] {
    Level(false);
    agent = &Walker("Walker", {0, 0, 0});
  });
  ASSERT_TRUE(h.engine().System<NavigationSystem>().WaitForBake());
  agent->SetDestination({10, 0, 0});
  h.Seconds(1);
  Time::SetTimeScale(0);
  Vector3 p = agent->transform().position();
  h.Seconds(1);
  EXPECT_EQ(agent->transform().position(), p);
  Time::SetTimeScale(1);
  agent->transform().SetPosition({-10, 3, -10});  // dropped from above: lands on the mesh
  h.Frames(1);
  EXPECT_LT(Flat(agent->transform().position(), {-10, 0, -10}), 0.2f);
  EXPECT_NEAR(agent->transform().position().y, 0, 0.25f);
  h.Seconds(8);  // and walks on to its destination from there
  EXPECT_LT(Flat(agent->transform().position(), {10, 0, 0}), 0.1f);
  EXPECT_TRUE(agent->Warp({5, 0, 5}));
  EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 0.01f);
}

struct WindingCase {
  bool frontUp;
  bool walkable;
};

class NavWindingTest : public ::testing::TestWithParam<WindingCase> {};

TEST_P(NavWindingTest, FloorsAreWalkableOnTheirFrontSide) {
  test::Harness h;
  h.Fixture([&] {
    GameObject& level = GameObject::Create("Level");
    MeshData floor;
    floor.positions = {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}};
    // Clockwise seen from above in our axes: its front faces up.
    floor.indices = GetParam().frontUp ? std::vector<uint32_t>{0, 2, 1, 1, 2, 3}
                                       : std::vector<uint32_t>{0, 1, 2, 1, 3, 2};
    level.AddComponent<NavMeshSource>().mesh = std::make_shared<const MeshData>(floor);
  });
  log::SetEchoToStderr(false);
  bool built = h.engine().System<NavigationSystem>().WaitForBake();
  log::SetEchoToStderr(true);
  EXPECT_EQ(built, GetParam().walkable);
  std::vector<Vector3> corners;
  EXPECT_EQ(h.engine().System<NavigationSystem>().CalculatePath({-5, 0, -5}, {5, 0, 5}, corners),
            GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(BothWindings, NavWindingTest,
                         ::testing::Values(WindingCase{true, true}, WindingCase{false, false}));

// A level that bakes no polygon at all: the bake says so in the log, and an agent standing there
// is simply not on a mesh — it stays where it is, is refused destinations and warps, and the
// frames go on.
TEST(NavAgentTest, AgentWhereNothingIsWalkableIsLoggedAndStaysOffTheMesh) {
  struct Case {
    const char* name;
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
  } cases[] = {
      {"floor seen from below", {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {0, 1, 2, 1, 3, 2}},
      {"slope of 60 degrees", {{-10, -17.3f, -10}, {10, 17.3f, -10}, {-10, -17.3f, 10}, {10, 17.3f, 10}},
       {0, 2, 1, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    Ref<NavMeshAgent> agent;
    h.Fixture([&] {
      MeshData m;
      m.positions = c.positions;
      m.indices = c.indices;
      GameObject::Create("Level").AddComponent<NavMeshSource>().mesh = std::make_shared<const MeshData>(m);
      agent = &Walker("Walker", {0, 0, 0});
    });
    auto& nav = h.engine().System<NavigationSystem>();
    log::ClearRecent();
    log::SetEchoToStderr(false);
    EXPECT_FALSE(nav.WaitForBake());
    log::SetEchoToStderr(true);
    EXPECT_TRUE(log::Contains("navigation mesh not built", LogLevel::Warning));
    EXPECT_EQ(nav.polygonCount(), 0);
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    h.Frames(30);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->transform().position(), Vector3(0));
    EXPECT_EQ(agent->velocity(), Vector3(0));
    EXPECT_FALSE(agent->Warp({1, 0, 1}));
    std::vector<Vector3> corners;
    EXPECT_FALSE(agent->CalculatePath({5, 0, 5}, corners));
  }
}

TEST(NavAgentTest, DeactivatedAgentLeavesTheCrowdAndWalksOnWhenBack) {
  test::Harness h;
  Ref<NavMeshAgent> agent, other;
  h.Fixture([&] {
    Level(false);
    agent = &Walker("Walker", {-10, 0, 0});
    other = &Walker("Other", {10, 0, 10});
  });
  ASSERT_TRUE(h.engine().System<NavigationSystem>().WaitForBake());
  agent->SetDestination({10, 0, 0});
  other->SetDestination({-10, 0, 10});
  h.Seconds(1);
  agent->gameObject().SetActive(false);
  Vector3 p = agent->transform().position();
  h.Seconds(1);
  EXPECT_EQ(agent->transform().position(), p);
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->gameObject().SetActive(true);
  Destroy(other->gameObject());  // mid-walk
  h.Seconds(8);
  EXPECT_FALSE(other);
  EXPECT_LT(Flat(agent->transform().position(), {10, 0, 0}), 0.1f);
}

TEST(NavAgentTest, EachSceneGetsItsOwnMesh) {
  test::Harness h;
  auto& nav = h.engine().System<NavigationSystem>();
  h.Fixture([] { Level(false); });
  ASSERT_TRUE(nav.WaitForBake());
  int open = nav.polygonCount();
  h.Fixture([] { Level(true); });
  ASSERT_TRUE(nav.WaitForBake());
  EXPECT_NE(nav.polygonCount(), open);  // the wall cut the floor up
  h.Fixture([] { GameObject::Create("Nothing"); });
  EXPECT_FALSE(nav.WaitForBake());
  std::vector<Vector3> corners;
  EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 1}, corners));
}

// A run with a fixed frame time must give the same frames every time, so the mesh may not arrive
// on whichever frame the worker threads happen to finish: headless, or told to wait, the first
// frame after the load waits for the bake. The floor is fine-grained and baked on one thread, so
// that the bake takes far longer than a frame and a mesh that came in the background would miss
// the first frame.
TEST(NavAgentTest, HeadlessOrFixedStepRunsPutTheMeshToUseOnTheFirstFrame) {
  struct Case {
    const char* name;
    bool headless, waitForBakes;
  } cases[] = {{"headless", true, false}, {"windowed with a fixed frame time", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions o = test::DefaultOptions();
    o.headless = c.headless;
    test::Harness h(o);
    auto& nav = h.engine().System<NavigationSystem>();
    NavMeshBuildSettings s;
    s.cellSize = 0.1f;
    s.threads = 1;
    nav.SetSettings(s);
    nav.SetWaitForBakes(c.waitForBakes);
    Ref<NavMeshAgent> agent;
    h.Fixture([&] {
      GameObject& level = GameObject::Create("Level");
      level.AddComponent<NavMeshSource>();
      Block("Floor", {0, -0.5f, 0}, {80, 1, 80}, &level.transform());
      agent = &Walker("Walker", {0, 0, 0});
    });
    EXPECT_TRUE(nav.waitsForBakes());
    h.Frames(1);
    EXPECT_FALSE(nav.baking());
    EXPECT_TRUE(nav.hasNavMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
  }
}

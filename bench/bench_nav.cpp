// Navigation figures on a 400 x 400 m city-block layout: the bake (all cores and one thread), a
// path query through our agent beside raw Detour on the same mesh, and 100 agents moved per frame
// beside a bare Detour crowd of 100 on the same mesh.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/RandomGenerator.h"
#include "engine/nav/NavBaseline.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

// Times three jobs on one generated city: baking the navigation mesh, answering a path query and
// moving 100 agents, the last two also on bare Detour. Each benchmark builds its own City, whose
// constructor returns once the bake is done, so setup stays outside the timed loop. Fixed seeds
// give both sides of a comparison the same buildings, starts and goals. The raw side borrows the
// mesh from the navigation system and frees just its own queries and crowd.
constexpr float kCity = 400;
constexpr float kPitch = 40;  // one block and its street
constexpr float kBlock = 30;  // four buildings with an alley between them
constexpr float kAlley = 2;

// Ground, 10 x 10 blocks of four buildings each, and a few parked cars in the streets.
struct City {
  explicit City(int threads = 0) : engine(Options()) {
    NavMeshBuildSettings s;
    s.threads = threads;
    // Set before the fixture loads, so that the bake awaited below already uses this thread count.
    engine.System<NavigationSystem>().SetSettings(s);
    engine.LoadFixture("City", [] {
      RandomGenerator r(3);
      GameObject& city = GameObject::Create("City");
      city.AddComponent<NavMeshSource>();
      auto box = [&](Vector3 at, Vector3 size) {
        GameObject& g = GameObject::Create("Box", &city.transform());
        g.transform().SetPosition(at);
        g.AddComponent<BoxCollider>().size = size;
      };
      // One metre thick and centred at -0.5, so the top of the ground lies at y = 0, where the
      // buildings stand.
      box({0, -0.5f, 0}, {kCity, 1, kCity});
      const float house = (kBlock - kAlley) / 2;
      for (int bx = 0; bx < 10; ++bx)
        for (int bz = 0; bz < 10; ++bz) {
          // Low corner of the block, set in by half of the 10 m street: for bx = 0 it is -200 + 0
          // + 5 = -195, so the block covers -195 to -165 and the next starts at -155.
          Vector3 corner(-kCity / 2 + bx * kPitch + (kPitch - kBlock) / 2, 0,
                         -kCity / 2 + bz * kPitch + (kPitch - kBlock) / 2);
          // Bit 0 of k picks the column, bit 1 the row. Houses are 14 m wide, so k = 3 has its
          // centre 16 + 7 = 23 from the corner on both axes and covers 16 to 30, leaving the alley
          // at 14 to 16.
          for (int k = 0; k < 4; ++k) {
            float height = r.Range(6.f, 40.f);
            Vector3 at = corner + Vector3((k & 1) * (house + kAlley) + house / 2, height / 2,
                                          (k >> 1) * (house + kAlley) + house / 2);
            box(at, {house, height, house});
          }
          // A car parked in the street beside the block.
          box(corner + Vector3(r.Range(2.f, kBlock - 2), 0.75f, -2.5f), {4, 1.5f, 2});
        }
    });
    engine.System<NavigationSystem>().WaitForBake();
  }
  static EngineOptions Options() {
    EngineOptions o;
    o.seed = 5;
    return o;
  }
  NavigationSystem& nav() { return engine.System<NavigationSystem>(); }
  Engine engine;
};

// Street points: the middle of a street crossing plus some jitter, all on the mesh.
std::vector<Vector3> StreetPoints(int n, uint64_t seed) {
  RandomGenerator r(seed);
  std::vector<Vector3> out;
  for (int i = 0; i < n; ++i) {
    int x = r.Range(0, 10), z = r.Range(0, 10);
    // Multiples of the pitch fall in the middle of a street: x = 5 gives 0, between a block ending
    // at -5 and one starting at 5.
    out.emplace_back(-kCity / 2 + x * kPitch + r.Range(-1.f, 1.f), 0,
                     -kCity / 2 + z * kPitch + r.Range(-1.f, 1.f) + 1);
  }
  return out;
}

// The City constructor has already baked once, so the timed rounds are repeat bakes of unchanged
// geometry.
void BM_BakeCity400(benchmark::State& state) {
  City city(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    city.nav().Bake();
    city.nav().WaitForBake();
  }
  state.counters["polygons"] = city.nav().polygonCount();
  state.counters["worker s"] = city.nav().lastBakeSeconds();
}
// Wall time is used because the bake may run on other threads, whose work the calling thread's CPU
// time would miss.
BENCHMARK(BM_BakeCity400)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

void BM_PathQuery_Agent(benchmark::State& state) {
  City city;
  std::vector<Vector3> targets = StreetPoints(256, 9);
  GameObject& g = GameObject::Create("Walker");
  g.transform().SetPosition(targets[0]);
  NavMeshAgent& agent = g.AddComponent<NavMeshAgent>();
  city.nav().Update(0);
  std::vector<Vector3> corners;
  size_t i = 1, found = 0;
  for (auto _ : state) {
    found += agent.CalculatePath(targets[i], corners);
    // The mask wraps 255 to 0. Starting at 1 puts the query to the walker's own position last in a
    // round.
    i = (i + 1) & 255;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery_Agent);

// The same queries with Detour's own calls: nearest polygons, findPath, findStraightPath.
void BM_PathQuery_RawDetour(benchmark::State& state) {
  City city;
  std::vector<Vector3> targets = StreetPoints(256, 9);
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(baseline::DetourNavMesh(city.nav()), 4096);
  dtQueryFilter filter;
  // Half extents of the search box: a point may be 2 m off sideways and 4 m in height and still
  // find a polygon.
  const float near[3] = {2, 4, 2};
  dtPolyRef path[1024];
  float straight[256 * 3];
  size_t i = 1, found = 0;
  for (auto _ : state) {
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    // Passing the address of x relies on Vector3 being three adjacent floats. The start is looked
    // up anew in each round, though it stays the same, so the figure covers a whole query.
    q->findNearestPoly(&targets[0].x, near, &filter, &a, pa);
    q->findNearestPoly(&targets[i].x, near, &filter, &b, pb);
    int n = 0, ns = 0;
    q->findPath(a, b, pa, pb, &filter, path, &n, 1024);
    q->findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &ns, 256);
    // A failed lookup leaves a reference of 0, findPath then yields no polygons and ns stays 0. A
    // partial path still counts as found.
    found += ns > 0;
    i = (i + 1) & 255;
  }
  dtFreeNavMeshQuery(q);
  state.SetItemsProcessed(state.iterations());
  state.counters["found share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery_RawDetour);

// findPath alone, the polygons looked up beforehand.
void BM_PathQuery_RawFindPathOnly(benchmark::State& state) {
  City city;
  std::vector<Vector3> targets = StreetPoints(256, 9);
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(baseline::DetourNavMesh(city.nav()), 4096);
  dtQueryFilter filter;
  const float near[3] = {2, 4, 2};
  std::vector<dtPolyRef> refs(256);
  std::vector<Vector3> on(256);
  for (size_t k = 0; k < 256; ++k) q->findNearestPoly(&targets[k].x, near, &filter, &refs[k], &on[k].x);
  dtPolyRef path[1024];
  size_t i = 1;
  for (auto _ : state) {
    int n = 0;
    q->findPath(refs[0], refs[i], &on[0].x, &on[i].x, &filter, path, &n, 1024);
    benchmark::DoNotOptimize(n);
    i = (i + 1) & 255;
  }
  dtFreeNavMeshQuery(q);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathQuery_RawFindPathOnly);

constexpr int kAgents = 100;
constexpr float kFrame = 1.f / 60;

void BM_Agents100_Frame_NavigationSystem(benchmark::State& state) {
  City city;
  // Of the 1600 goals the first 100 are the opening destinations; the rest are handed out in turn
  // through next, which wraps at the end of the list.
  std::vector<Vector3> starts = StreetPoints(kAgents, 21), goals = StreetPoints(kAgents * 16, 22);
  std::vector<NavMeshAgent*> agents;
  for (int k = 0; k < kAgents; ++k) {
    GameObject& g = GameObject::Create("Agent");
    g.transform().SetPosition(starts[k]);
    agents.push_back(&g.AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(goals[k]);
  }
  size_t next = kAgents;
  int frame = 0;
  for (auto _ : state) {
    city.nav().Update(kFrame);
    // Keep them walking: every half second, those that stand still get somewhere new to go.
    if (++frame % 30 == 0)
      for (NavMeshAgent* a : agents)
        if (glm::length(a->velocity()) < 0.1f) a->SetDestination(goals[next++ % goals.size()]);
  }
  state.counters["agents"] = kAgents;
}
BENCHMARK(BM_Agents100_Frame_NavigationSystem)->Unit(benchmark::kMicrosecond);

void BM_Agents100_Frame_RawCrowd(benchmark::State& state) {
  City city;
  std::vector<Vector3> starts = StreetPoints(kAgents, 21), goals = StreetPoints(kAgents * 16, 22);
  dtNavMesh* mesh = baseline::DetourNavMesh(city.nav());
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 2, mesh);
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(mesh, 4096);
  dtQueryFilter filter;
  const float near[3] = {2, 4, 2};
  auto target = [&](int idx, Vector3 p) {
    dtPolyRef ref = 0;
    float on[3];
    q->findNearestPoly(&p.x, near, &filter, &ref, on);
    crowd->requestMoveTarget(idx, ref, on);
  };
  // Zeroed first, so fields not set below, such as the filter and avoidance types, select entry 0.
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  for (int k = 0; k < kAgents; ++k) {
    dtPolyRef ref = 0;
    float on[3];
    q->findNearestPoly(&starts[k].x, near, &filter, &ref, on);
    // The crowd fills its lowest free slot, so agents get indexes 0 to 99 in order and the timed
    // loop can use k as the index.
    int idx = crowd->addAgent(on, &p);
    target(idx, goals[k]);
  }
  size_t next = kAgents;
  int frame = 0;
  for (auto _ : state) {
    crowd->update(kFrame, nullptr);
    if (++frame % 30 == 0)
      for (int k = 0; k < kAgents; ++k) {
        const dtCrowdAgent* ag = crowd->getAgent(k);
        if (glm::length(Vector3(ag->vel[0], ag->vel[1], ag->vel[2])) < 0.1f)
          target(k, goals[next++ % goals.size()]);
      }
  }
  // Both are freed by hand before city is destroyed at the end of the function, as they still
  // refer to its mesh.
  dtFreeNavMeshQuery(q);
  dtFreeCrowd(crowd);
  state.counters["agents"] = kAgents;
}
BENCHMARK(BM_Agents100_Frame_RawCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

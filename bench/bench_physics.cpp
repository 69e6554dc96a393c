// Physics figures, each beside Bullet doing the same work without our components: a step of 1,000
// bodies, and ray casts per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBaseline.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kRoom = 40;  // inner side of the closed room

// Bodies flying about a closed room without gravity, bouncing off the walls and each other
// without losing speed: they never settle, so every step costs about the same.
struct Room {
  explicit Room(int bodies) : engine(Options()) {
    engine.LoadFixture("Room", [&] {
      const float h = kRoom / 2;
      auto wall = [](Vector3 at, Vector3 size) {
        GameObject& g = GameObject::Create("Wall");
        g.transform().SetPosition(at);
        auto& box = g.AddComponent<BoxCollider>();
        box.size = size;
        box.bounciness = 1;
        box.friction = 0;
      };
      wall({0, -h - 1, 0}, {kRoom + 4, 2, kRoom + 4});
      wall({0, h + 1, 0}, {kRoom + 4, 2, kRoom + 4});
      wall({-h - 1, 0, 0}, {2, kRoom + 4, kRoom + 4});
      wall({h + 1, 0, 0}, {2, kRoom + 4, kRoom + 4});
      wall({0, 0, -h - 1}, {kRoom + 4, kRoom + 4, 2});
      wall({0, 0, h + 1}, {kRoom + 4, kRoom + 4, 2});
      // On a grid 3 m apart, so nothing starts inside anything else.
      int side = 1;
      while (side * side * side < bodies) ++side;
      for (int i = 0; i < bodies; ++i) {
        Vector3 cell(i % side, (i / side) % side, i / (side * side));
        GameObject& g = GameObject::Create("Body");
        g.transform().SetPosition((cell - Vector3(side / 2.f)) * 3.f);
        Collider* c;
        if (i % 2) {
          c = &g.AddComponent<SphereCollider>();
        } else {
          c = &g.AddComponent<BoxCollider>();
        }
        c->bounciness = 1;
        c->friction = 0;
        auto& rb = g.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.angularDrag = 0;
        rb.SetVelocity(Random::onUnitSphere() * Random::Range(2.f, 5.f));
      }
    });
  }
  static EngineOptions Options() {
    EngineOptions o;
    o.seed = 7;
    return o;
  }
  PhysicsSystem& physics() { return engine.System<PhysicsSystem>(); }
  Engine engine;
};

void BM_Step1000Bodies_Components(benchmark::State& state) {
  Room room(1000);
  PhysicsSystem& physics = room.physics();
  physics.FixedStep(kStep);  // everything is in the world from here on
  for (auto _ : state) physics.FixedStep(kStep);
  state.counters["bodies"] = physics.bodyCount();
}
BENCHMARK(BM_Step1000Bodies_Components)->Unit(benchmark::kMillisecond);

void BM_Step1000Bodies_BulletOnly(benchmark::State& state) {
  Room room(1000);
  PhysicsSystem& physics = room.physics();
  physics.FixedStep(kStep);
  for (auto _ : state) baseline::StepBullet(physics, kStep);
  state.counters["bodies"] = physics.bodyCount();
}
BENCHMARK(BM_Step1000Bodies_BulletOnly)->Unit(benchmark::kMillisecond);

// Rays from random points in the room in random directions, 50 m long.
struct Rays {
  explicit Rays(int n) {
    RandomGenerator r;
    r.Seed(11);
    for (int i = 0; i < n; ++i) {
      Vector3 from(r.Range(-15.f, 15.f), r.Range(-15.f, 15.f), r.Range(-15.f, 15.f));
      Vector3 dir = math::Normalized(Vector3(r.Range(-1.f, 1.f), r.Range(-1.f, 1.f), r.Range(-1.f, 1.f)));
      if (dir == Vector3(0)) dir = Vector3(0, 0, 1);
      origins.push_back(from);
      directions.push_back(dir);
    }
  }
  std::vector<Vector3> origins, directions;
};

void BM_Raycast_Physics(benchmark::State& state) {
  Room room(1000);
  room.physics().FixedStep(kStep);
  Rays rays(4096);
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    hits += Physics::Raycast(rays.origins[i], rays.directions[i], hit, 50);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_Physics);

void BM_Raycast_BulletOnly(benchmark::State& state) {
  Room room(1000);
  PhysicsSystem& physics = room.physics();
  physics.FixedStep(kStep);
  Rays rays(4096);
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += baseline::RayTestBullet(physics, rays.origins[i], rays.origins[i] + rays.directions[i] * 50.f);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_BulletOnly);

}  // namespace

BENCHMARK_MAIN();

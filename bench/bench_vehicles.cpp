// Vehicles: 20 traffic cars on their loops and the player's car, one physics step each
// iteration, beside a world of Bullet's own with 21 ray-cast vehicles driving circles at about
// the same speed and nothing of ours (the km/h counters show both do the same driving).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/VehicleBaseline.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleRig.h"
#include "packages/traffic/TrafficCar.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kTraffic = 20;

struct Streets {
  Streets() : engine(Options()) {
    engine.LoadFixture("Streets", [&] {
      GameObject& ground = GameObject::Create("Ground");
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>().size = {800, 1, 800};
      // Four lanes of five cars, each car circling a 40 m square of its own.
      for (int i = 0; i < kTraffic; ++i) {
        const Vector3 corner(static_cast<float>(i % 5) * 60 - 120, 0, static_cast<float>(i / 5) * 60 - 120);
        GameObject& car = GameObject::Create("TrafficCar" + std::to_string(i));
        car.SetTag("TrafficCar");
        car.transform().SetPosition(corner + Vector3(0, 0.1f, 5));
        packages::driving::RigVehicle(car, packages::driving::CarRig());
        car.AddComponent<packages::driving::CarController>().readGamepad = false;
        auto& t = car.AddComponent<packages::traffic::TrafficCar>();
        t.route = {corner + Vector3(0, 0, 40), corner + Vector3(40, 0, 40), corner + Vector3(40, 0, 0), corner};
        t.next = 0;
      }
      GameObject& player = GameObject::Create("Car");
      player.SetTag("Player");
      player.transform().SetPosition({200, 0.1f, 0});
      packages::driving::RigVehicle(player, packages::driving::CarRig());
      auto& drive = player.AddComponent<packages::driving::CarController>();
      drive.readGamepad = false;
      drive.SetInput({1, 0.3f, false});
    });
    // Settled and under way before anything is measured.
    for (int i = 0; i < 150; ++i) engine.Step(kStep);
  }
  // Mean speed of the cars, km/h: both worlds must be doing the same driving.
  float MeanSpeed() {
    float sum = 0;
    int n = 0;
    for (RaycastVehicle* v : FindObjectsOfType<RaycastVehicle>()) {
      sum += std::abs(v->forwardSpeed()) * 3.6f;
      ++n;
    }
    return n ? sum / static_cast<float>(n) : 0;
  }
  static EngineOptions Options() {
    EngineOptions o;
    o.seed = 7;
    return o;
  }
  Engine engine;
};

// A whole headless frame holding one physics step: the drivers' and the traffic's physics steps,
// the world's step with its vehicles, and every frame step.
void BM_Vehicles21_Frame(benchmark::State& state) {
  Streets s;
  for (auto _ : state) s.engine.Step(kStep);
  state.counters["bodies"] = s.engine.System<PhysicsSystem>().bodyCount();
  state.counters["km/h"] = s.MeanSpeed();
}
BENCHMARK(BM_Vehicles21_Frame)->Unit(benchmark::kMicrosecond);

// A Bullet world of its own with 21 ray-cast vehicles.
void BM_Vehicles21_BareBullet(benchmark::State& state) {
  baseline::BareVehicleWorld world(kTraffic + 1);
  for (int i = 0; i < 150; ++i) world.Step(kStep);
  for (auto _ : state) {
    world.Step(kStep);
    benchmark::DoNotOptimize(world.MeanSpeed());
  }
  state.counters["km/h"] = std::abs(world.MeanSpeed());
}
BENCHMARK(BM_Vehicles21_BareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

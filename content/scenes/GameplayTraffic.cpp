// The city's traffic: cars tagged "TrafficCar" circling six blocks on the right-hand lanes, two
// to a block, half a lap apart.
#include <array>
#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/models/VehicleModels.h"
#include "content/scenes/GameplayVehicles.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleRig.h"
#include "packages/traffic/TrafficCar.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kLane = 3;  // metres right of a street's centre line
constexpr std::array<std::array<int, 2>, 6> kBlocks{{{0, 3}, {1, 1}, {3, 4}, {4, 3}, {5, 0}, {5, 5}}};

// Clockwise seen from above, so the block is always on the right: up its west side, along its
// north side, down its east side, back along its south side.
std::vector<Vector3> Loop(int bx, int bz) {
  const float w = city::StreetLine(bx) + kLane, e = city::StreetLine(bx + 1) - kLane;
  const float s = city::StreetLine(bz) + kLane, n = city::StreetLine(bz + 1) - kLane;
  return {{w, 0, s}, {w, 0, n}, {e, 0, n}, {e, 0, s}};
}

}  // namespace

std::vector<engine::Ref<GameObject>> BuildTraffic() {
  std::vector<engine::Ref<GameObject>> cars;
  GameObject& traffic = GameObject::Create("Traffic");
  int k = 0;
  for (const auto& block : kBlocks) {
    const std::vector<Vector3> loop = Loop(block[0], block[1]);
    for (int half = 0; half < 2; ++half, ++k) {
      // One starts at the south-west corner going north, the other at the north-east going south.
      const int from = half == 0 ? 0 : 2;
      GameObject& car = GameObject::Create("TrafficCar" + std::to_string(k + 1), &traffic.transform());
      car.SetTag("TrafficCar");
      const Vector3 a = loop[from], b = loop[from + 1];
      car.transform().SetPosition(a + (b - a) * 0.3f + Vector3(0, 0.1f, 0));
      car.transform().SetRotation(engine::math::LookRotation(b - a));
      BuildTrafficCarBody(car.transform(), k);
      packages::driving::RigVehicle(car, packages::driving::CarRig());
      auto& driver = car.AddComponent<packages::driving::CarController>();
      driver.readGamepad = false;
      auto& t = car.AddComponent<packages::traffic::TrafficCar>();
      t.route = loop;
      t.next = from + 1;
      t.cruiseSpeed = 9 + static_cast<float>(k % 3);
      t.stopForTags = {"TrafficCar", "Player", "Enemy"};
      cars.emplace_back(&car);
    }
  }
  return cars;
}

}  // namespace content

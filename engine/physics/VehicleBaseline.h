// Bullet alone, for the benchmarks: a world of its own with a ground slab and `cars` ray-cast
// vehicles built straight on Bullet (a 1,200 kg box on four wheels each, in a row, driving in
// circles), none of our components, transforms or contact bookkeeping.
#pragma once

#include <memory>

namespace engine::baseline {

class BareVehicleWorld {
 public:
  explicit BareVehicleWorld(int cars);
  ~BareVehicleWorld();
  BareVehicleWorld(const BareVehicleWorld&) = delete;
  BareVehicleWorld& operator=(const BareVehicleWorld&) = delete;

  void Step(float dt);
  // Mean forward speed of the cars, km/h (so the work cannot be optimised away).
  float MeanSpeed() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::baseline

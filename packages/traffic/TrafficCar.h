// A car of the city's traffic: drives its CarController round a loop of points at a cruising
// speed, slows for the turns, keeps its distance from the car ahead and stops for the player.
// Content tags these cars "TrafficCar" (rockets wreck them).
//   route         the loop's points in world space, driven in order and round again
//   next          the point it is heading for
//   cruiseSpeed   metres per second on the straight
//   turnSpeed     metres per second through a sharp turn
//   arriveRadius  metres at which a point counts as reached
//   safeDistance  metres of free road it wants ahead; less and it brakes
//   lookAhead     metres it looks ahead for cars and the player
//   frontOffset   metres from its origin to its front bumper
//   stopForTags   tags it stops for ("TrafficCar", "Player")
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace packages::traffic {

class TrafficCar : public engine::Component {
  IRON_COMPONENT(TrafficCar, engine::Component)

 public:
  std::vector<engine::Vector3> route;
  int next = 0;
  float cruiseSpeed = 11;
  float turnSpeed = 5;
  float arriveRadius = 6;
  float safeDistance = 7;
  float lookAhead = 14;
  float frontOffset = 2.2f;
  std::vector<std::string> stopForTags{"TrafficCar", "Player"};

  // Why it last held back: 0 free road, otherwise the distance to what blocks it.
  float blockedAt() const { return blockedAt_; }

  void FixedUpdate() override;

 private:
  float FreeRoadAhead();
  float blockedAt_ = 0;
  bool warned_ = false;
};

}  // namespace packages::traffic

// Moves its object along a path of points at a steady speed, turning to face where it goes; at the
// last point it starts over from the first (a closed loop) or, without loop, stops there.
// Armed vehicles and patrols use it; it can be paused, resumed and given a new speed.
//   points      the path, in order; empty entries are skipped
//   speed       metres per second
//   loop        go round again after the last point
//   turnSpeed   degrees per second it turns towards the next point; 0: faces it at once
//   arriveDistance  how near a point counts as reached
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace packages::waypoint {

class WaypointMover : public engine::Component {
  IRON_COMPONENT(WaypointMover, engine::Component)

 public:
  std::vector<engine::Ref<engine::Transform>> points;
  float speed = 5;
  bool loop = true;
  float turnSpeed = 180;
  float arriveDistance = 0.2f;

  void Pause();
  void Resume();
  void ChangeSpeed(float newSpeed);
  bool paused() const { return paused_; }
  size_t currentIndex() const { return index_; }

  void Update() override;

 private:
  engine::Transform* PointAt(size_t i) const;
  bool paused_ = false;
  bool done_ = false;
  size_t index_ = 0;
};

}  // namespace packages::waypoint

/*
 * Each frame turns speed into a distance to spend, then spends it walking from point to point, so
 * a long frame can pass several points. Index, pause and finished state persist between frames,
 * while unspent distance does not. Without loop, passing the last entry ends the movement for
 * good, and Resume lifts only a pause.
 */
#include "packages/waypoint/WaypointMover.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/time/Time.h"

namespace packages::waypoint {

IRON_CLASS(WaypointMover) {
  c.Op("Pause", &WaypointMover::Pause);
  c.Op("Resume", &WaypointMover::Resume);
  c.Op("ChangeSpeed", &WaypointMover::ChangeSpeed);
  c.Field("speed", &WaypointMover::speed);
  c.Field("loop", &WaypointMover::loop);
  c.Field("turnSpeed", &WaypointMover::turnSpeed);
  c.Field("paused", &WaypointMover::paused_);
}

void WaypointMover::Pause() { paused_ = true; }
void WaypointMover::Resume() { paused_ = false; }
// Zero halts the object but keeps its current point, so a later positive speed carries on from
// there.
void WaypointMover::ChangeSpeed(float newSpeed) {
  // A bad value from content must not send the object to infinity.
  speed = std::isfinite(newSpeed) && newSpeed > 0 ? newSpeed : 0;
}

// Null stands for both an empty entry and an index past the end; Update steps over either.
engine::Transform* WaypointMover::PointAt(size_t i) const { return i < points.size() ? points[i].Get() : nullptr; }

void WaypointMover::Update() {
  // Written as a negated test so that a NaN speed stops here too.
  if (paused_ || done_ || points.empty() || !(speed > 0)) return;
  float budget = speed * engine::Time::deltaTime();
  // Several points may be passed in one long frame; every entry is visited at most once a frame.
  for (size_t tries = 0; tries < points.size() && budget > 0; ++tries) {
    engine::Transform* target = PointAt(index_);
    if (!target) {
      if (++index_ >= points.size()) {
        if (!loop) { done_ = true; return; }
        index_ = 0;
      }
      continue;
    }
    const engine::Vector3 here = transform().position();
    const engine::Vector3 to = target->position() - here;
    const float dist = engine::math::Magnitude(to);
    if (dist > engine::math::kEpsilon) {
      // Only the horizontal part sets the facing, so the object doesn't pitch on slopes and keeps
      // its heading on a vertical stretch.
      const engine::Vector3 flat{to.x, 0, to.z};
      if (engine::math::Magnitude(flat) > engine::math::kEpsilon) {
        const engine::Quaternion want = engine::math::LookRotation(flat);
        transform().SetRotation(turnSpeed > 0 ? engine::math::RotateTowards(transform().rotation(), want,
                                                                            turnSpeed * engine::Time::deltaTime())
                                              : want);
      }
    }
    // At speed 5 and a 0.02 s frame the budget is 0.1. From 0.35 m away it moves to 0.25; next
    // frame that is within 0.1 + 0.2, so it lands exactly on the point.
    if (dist > budget + arriveDistance) {
      transform().SetPosition(here + to / dist * budget);
      return;
    }
    transform().SetPosition(target->position());
    budget -= dist;
    if (++index_ >= points.size()) {
      if (!loop) { done_ = true; return; }
      index_ = 0;
    }
  }
}

}  // namespace packages::waypoint

/*
 * Each physics step picks the route point to aim for, turns the angle towards it into steering,
 * and derives a wanted speed from both that angle and the free road ahead. The gap between wanted
 * and actual speed becomes throttle or braking, and everything goes to the CarController in a
 * single SetInput call.
 */
#include "packages/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "packages/driving/CarController.h"

namespace packages::traffic {

namespace math = engine::math;
using engine::Vector3;

IRON_CLASS(TrafficCar) {
  c.Field("next", &TrafficCar::next);
  c.Field("cruiseSpeed", &TrafficCar::cruiseSpeed);
  c.Field("turnSpeed", &TrafficCar::turnSpeed);
  c.Field("arriveRadius", &TrafficCar::arriveRadius);
  c.Field("safeDistance", &TrafficCar::safeDistance);
  c.Field("lookAhead", &TrafficCar::lookAhead);
  c.Field("frontOffset", &TrafficCar::frontOffset);
}

namespace {
bool Tagged(const engine::GameObject& g, const std::vector<std::string>& tags) {
  // Climbs the parents, because the collider that was hit may sit on an untagged child of a tagged
  // car or person.
  for (const engine::Transform* t = &g.transform(); t; t = t->parent())
    for (const std::string& tag : tags)
      if (t->gameObject().CompareTag(tag)) return true;
  return false;
}
}  // namespace

float TrafficCar::FreeRoadAhead() {
  // A fat ray at bonnet height, starting clear of its own bumper (a sweep that starts inside a
  // collider does not see it): cars and people, not the kerb.
  constexpr float kRadius = 0.8f;
  const engine::Transform& t = transform();
  // With the default frontOffset the sphere's centre starts 3.1 m ahead, leaving 0.1 m between its
  // back and the bumper. At 0.9 m up, its underside is 0.1 m above the car's origin.
  const Vector3 origin = t.position() + t.forward() * (frontOffset + kRadius + 0.1f) + Vector3(0, 0.9f, 0);
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(origin, kRadius, t.forward(), hit, lookAhead)) return lookAhead;
  const engine::Collider* c = hit.collider.Get();
  // Returning lookAhead means a clear road; hits on itself or on untagged things count as clear
  // too.
  if (!c || &c->gameObject() == &gameObject() || !Tagged(c->gameObject(), stopForTags)) return lookAhead;
  return hit.distance;
}

void TrafficCar::FixedUpdate() {
  auto* driver = GetComponent<driving::CarController>();
  if (!driver || route.empty()) {
    if (!warned_)
      engine::log::Warning("TrafficCar on '", gameObject().name(),
                           "': ", driver ? "no route to drive" : "no CarController to drive with");
    warned_ = true;
    return;
  }
  // The index can be set from content, so it is brought back into range before it is used.
  if (next < 0 || static_cast<size_t>(next) >= route.size()) next = 0;
  const engine::Transform& t = transform();
  Vector3 to = route[next] - t.position();
  // Height is ignored, so a point above or below the road can still be reached.
  to.y = 0;
  if (math::Magnitude(to) < arriveRadius) {
    next = (next + 1) % static_cast<int>(route.size());
    to = route[next] - t.position();
    to.y = 0;
  }
  Vector3 forward = t.forward();
  forward.y = 0;
  const float bend = math::SignedAngle(forward, to, Vector3(0, 1, 0));  // positive: to the right
  // Full lock once the bend reaches maxSteer; with maxSteer 30, a bend of 15 degrees steers 0.5.
  // The floor of 1 prevents a division by zero.
  const float steer = math::Clamp(bend / std::max(driver->maxSteer, 1.0f), -1.0f, 1.0f);

  // Slow for the bend ahead, and for whatever is in the road.
  float wanted = math::Lerp(cruiseSpeed, turnSpeed, std::abs(bend) / 60.0f);
  // By default a 30 degree bend allows 8 m/s and 10.5 m of free road allows 5.5 m/s; the lower
  // wins. The last branch needs free between safeDistance and lookAhead, so its divisor is
  // positive.
  const float free = FreeRoadAhead();
  blockedAt_ = free < lookAhead ? free : 0;
  if (free < safeDistance)
    wanted = 0;
  else if (free < lookAhead)
    wanted = std::min(wanted, cruiseSpeed * (free - safeDistance) / (lookAhead - safeDistance));

  const float speed = driver->speed();
  // Half throttle per m/s of difference, so being 2 m/s short already gives full throttle.
  float throttle = 0;
  if (wanted <= 0.1f)
    throttle = speed > 0.3f ? -1.0f : 0.0f;  // stop, then wait on the rolling brake
  else
    throttle = math::Clamp((wanted - speed) * 0.5f, -1.0f, 1.0f);
  driver->SetInput({throttle, steer, wanted <= 0.1f && speed < 1.0f});
}

}  // namespace packages::traffic

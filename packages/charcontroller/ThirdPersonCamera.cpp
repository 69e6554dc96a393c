/*
 * Picks the opening yaw and pitch from the target's rotation, lets a start heading override the
 * yaw alone, and applies both through the setters.
 */
#include "packages/charcontroller/ThirdPersonCamera.h"

#include "engine/math/Math.h"

namespace packages::charcontroller {

IRON_CLASS(ThirdPersonCamera) { c.Field("startHeading", &ThirdPersonCamera::startHeading); }

void ThirdPersonCamera::Initialise() {
  float yaw = lookAngle_;
  float pitch = tiltAngle_;
  if (const engine::Transform* t = target.Get()) {
    const engine::Vector3 e = engine::math::EulerAngles(t->rotation());
    yaw = e.y;
    // Above 180 the pitch becomes negative: 350 turns into -10.
    pitch = e.x > 180 ? e.x - 360 : e.x;
  }
  if (const engine::Transform* start = startHeading.Get()) yaw = engine::math::EulerAngles(start->rotation()).y;
  SetLookAngle(yaw);
  SetTiltAngle(pitch);
}

}  // namespace packages::charcontroller

#include "packages/driving/VehicleCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "packages/driving/BikeController.h"
#include "packages/freelook/CameraClearance.h"
#include "packages/motion/PoseInterpolator.h"

namespace packages::driving {

using engine::Vector3;
namespace math = engine::math;

IRON_CLASS(VehicleCamera) {
  c.Field("target", &VehicleCamera::target);
  c.Field("distance", &VehicleCamera::distance);
  c.Field("height", &VehicleCamera::height);
  c.Field("lookHeight", &VehicleCamera::lookHeight);
  c.Field("followRate", &VehicleCamera::followRate);
  c.Field("turnRate", &VehicleCamera::turnRate);
  c.Field("clearance", &VehicleCamera::clearance);
}
IRON_CLASS(CarCamera) {}
IRON_CLASS(BikeCamera) {
  c.Field("bike", &BikeCamera::bike);
  c.Field("leanShare", &BikeCamera::leanShare);
}

namespace {
// Where the target is drawn: between its physics steps when it is smoothed, so the camera and
// the model it frames move together.
struct Pose {
  Vector3 position, forward;
};
// Falls back to the transform when the interpolator is absent or switched off, since its drawn
// pose is used only while it is active.
Pose DrawnPose(const engine::Transform& t) {
  const auto* smooth = t.gameObject().GetComponent<motion::PoseInterpolator>();
  if (smooth && smooth->isActiveAndEnabled())
    return {smooth->DrawnPosition(), smooth->DrawnRotation() * Vector3(0, 0, 1)};
  return {t.position(), t.forward()};
}

// Uses only the horizontal part of forward, so pitching the vehicle does not swing the camera
// round.
float HeadingOf(const Pose& p) {
  return std::atan2(p.forward.x, p.forward.z) * math::kRad2Deg;  // 0 north (+z), 90 east (+x)
}
}  // namespace

void VehicleCamera::OnEnable() { Snap(); }

void VehicleCamera::Snap() {
  engine::Transform* t = target.Get();
  if (!t) return;
  const Pose p = DrawnPose(*t);
  yaw_ = HeadingOf(p);
  const Vector3 back = math::Euler(0, yaw_, 0) * Vector3(0, 0, -distance);
  const Vector3 lookAt = p.position + Vector3(0, lookHeight, 0);
  transform().SetPosition(freelook::CameraClearance::ClearAlong(lookAt, p.position + back + Vector3(0, height, 0),
                                                                clearance, "Player"));
  transform().SetRotation(math::LookRotation(lookAt - transform().position()));
}

void VehicleCamera::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0)) return;
  // Frame-rate independent easing: the same share of the gap closes per second at any rate.
  const Pose p = DrawnPose(*t);
  yaw_ = math::LerpAngle(yaw_, HeadingOf(p), 1 - std::exp(-turnRate * dt));
  const Vector3 back = math::Euler(0, yaw_, 0) * Vector3(0, 0, -distance);
  const Vector3 wanted = p.position + back + Vector3(0, height, 0);
  const Vector3 eased = math::Lerp(transform().position(), wanted, 1 - std::exp(-followRate * dt));
  // Never behind a wall, in a pole or under the ground: in front of them on the way from the
  // point looked at.
  const Vector3 lookAt = p.position + Vector3(0, lookHeight, 0);
  transform().SetPosition(freelook::CameraClearance::ClearAlong(lookAt, eased, clearance, "Player"));
  const Vector3 look = lookAt - transform().position();
  if (glm::length(look) < 1e-3f) return;
  transform().SetRotation(math::LookRotation(look) * math::Euler(0, 0, Roll()));
}

float BikeCamera::Roll() const {
  const BikeController* b = bike.Get();
  return b ? b->lean() * leanShare : 0;
}

}  // namespace packages::driving

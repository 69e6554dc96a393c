#include "packages/driving/VehicleCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "packages/driving/BikeController.h"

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
}
IRON_CLASS(CarCamera) {}
IRON_CLASS(BikeCamera) {
  c.Field("bike", &BikeCamera::bike);
  c.Field("leanShare", &BikeCamera::leanShare);
}

namespace {
float HeadingOf(const engine::Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * math::kRad2Deg;  // 0 north (+z), 90 east (+x)
}
}  // namespace

void VehicleCamera::OnEnable() { Snap(); }

void VehicleCamera::Snap() {
  engine::Transform* t = target.Get();
  if (!t) return;
  yaw_ = HeadingOf(*t);
  const Vector3 back = math::Euler(0, yaw_, 0) * Vector3(0, 0, -distance);
  transform().SetPosition(t->position() + back + Vector3(0, height, 0));
  transform().SetRotation(
      math::LookRotation(t->position() + Vector3(0, lookHeight, 0) - transform().position()));
}

void VehicleCamera::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0)) return;
  // Frame-rate independent easing: the same share of the gap closes per second at any rate.
  yaw_ = math::LerpAngle(yaw_, HeadingOf(*t), 1 - std::exp(-turnRate * dt));
  const Vector3 back = math::Euler(0, yaw_, 0) * Vector3(0, 0, -distance);
  const Vector3 wanted = t->position() + back + Vector3(0, height, 0);
  transform().SetPosition(math::Lerp(transform().position(), wanted, 1 - std::exp(-followRate * dt)));
  const Vector3 look = t->position() + Vector3(0, lookHeight, 0) - transform().position();
  if (glm::length(look) < 1e-3f) return;
  transform().SetRotation(math::LookRotation(look) * math::Euler(0, 0, Roll()));
}

float BikeCamera::Roll() const {
  const BikeController* b = bike.Get();
  return b ? b->lean() * leanShare : 0;
}

}  // namespace packages::driving

/*
 * Start looks up the vehicle once, and LateUpdate then sets absolute bone rotations from its
 * current state, so no error builds up between frames.
 */
#include "content/models/VehiclePose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace content {

IRON_CLASS(VehiclePose) {
  c.Field("leanPerSteer", &VehiclePose::leanPerSteer);
  c.Field("leanSpeed", &VehiclePose::leanSpeed);
}

void VehiclePose::Start() {
  // The search begins at this object itself; a model later moved under another vehicle keeps the
  // one found here.
  for (engine::Transform* t = &transform(); t && !vehicle_; t = t->parent())
    vehicle_ = t->gameObject().GetComponent<engine::RaycastVehicle>();
}

void VehiclePose::LateUpdate() {
  engine::RaycastVehicle* v = vehicle_.Get();
  if (!v || !v->running()) return;
  const float steer = v->steering();
  // An empty entry is skipped but still holds its index, which must match the physics wheel's.
  for (size_t i = 0; i < wheels.size(); ++i)
    if (engine::Transform* w = wheels[i].Get())
      w->SetLocalRotation(engine::math::Euler(v->wheel(i).spinDegrees, 0, 0));
  for (size_t i = 0; i < steers.size(); ++i)
    if (engine::Transform* s = steers[i].Get()) s->SetLocalRotation(engine::math::Euler(0, steer, 0));
  if (engine::Transform* l = lean.Get()) {
    // Into the turn: a right turn (positive steering) rolls the top to the right, more with speed.
    const float speed = std::clamp(std::abs(v->forwardSpeed()) / std::max(leanSpeed, 0.1f), 0.0f, 1.0f);
    // With the defaults, steering 20 at 4 m/s gives -20 * 1.2 * 0.5 = -12 degrees.
    const float roll = std::clamp(-steer * leanPerSteer * speed, -35.0f, 35.0f);
    l->SetLocalRotation(engine::math::Euler(0, 0, roll));
  }
}

}  // namespace content

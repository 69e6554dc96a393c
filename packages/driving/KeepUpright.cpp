/*
 * Reads the body's lean from its axes in each physics step and writes back an angular velocity
 * whose part along the heading depends on that lean alone.
 */
#include "packages/driving/KeepUpright.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace packages::driving {

IRON_CLASS(KeepUpright) { c.Field("strength", &KeepUpright::strength); }

void KeepUpright::FixedUpdate() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body || body->isKinematic) return;
  const engine::Vector3 forward = transform().forward();
  const engine::Vector3 right = transform().right();
  const engine::Vector3 up = transform().up();
  // Roll about the heading, degrees; positive when the right side is up.
  const float roll = std::atan2(right.y, up.y) * engine::math::kRad2Deg;
  engine::Vector3 w = body->angularVelocity();
  const float rollRate = glm::dot(w, forward);
  // Subtracting rollRate removes the present roll spin, so the new one does not build up: roll 5
  // at strength 8 leaves -40 along the heading.
  w += forward * (-roll * strength - rollRate);
  body->SetAngularVelocity(w);
}

}  // namespace packages::driving

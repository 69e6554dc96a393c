/*
 * Passes the bare step and the bare ray test to the world of the given physics system, not the
 * current context's.
 */
#include "engine/physics/PhysicsBaseline.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::baseline {

void StepBullet(PhysicsSystem& physics, float dt) { physics.world().StepBare(dt); }

bool RayTestBullet(PhysicsSystem& physics, Vector3 from, Vector3 to) {
  return physics.world().RayTestBare(from, to);
}

}  // namespace engine::baseline

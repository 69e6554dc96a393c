// Bullet's own calls on a PhysicsSystem's world, with none of our bookkeeping (no transform
// sync, no contact delivery, no filters): the baselines the benchmarks set our figures beside.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class PhysicsSystem;

namespace baseline {
void StepBullet(PhysicsSystem& physics, float dt);
bool RayTestBullet(PhysicsSystem& physics, Vector3 from, Vector3 to);
}  // namespace baseline

}  // namespace engine

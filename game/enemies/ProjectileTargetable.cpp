/*
 * Flies a homing shot by blending its heading and speed towards their goals on every Move. Arm has
 * to run first, as it sets the starting heading, zero speed and the player as target. If the
 * target is gone, Move hands over to the base class.
 */
#include "game/enemies/ProjectileTargetable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "packages/droidai/PlayerLookup.h"

namespace m = engine::math;

IRON_CLASS(ProjectileTargetable) {
  c.Field("acceleration", &ProjectileTargetable::acceleration);
  c.Field("seekPrecision", &ProjectileTargetable::seekPrecision);
  c.Field("noise", &ProjectileTargetable::noise);
  c.Field("dir", &ProjectileTargetable::dir);
  c.Field("targetObject", &ProjectileTargetable::targetObject);
  c.Field("currentSpeed", &ProjectileTargetable::currentSpeed);
}

ProjectileTargetable::ProjectileTargetable() {
  speed = 10;
  lifetime = 0.5f;
  maxDistance = 10000;
  damage = 5;
  force = 5;
  collisionRadius = 1;
}

void ProjectileTargetable::Arm() {
  DroidProjectile::Arm();
  dir = transform().forward();
  currentSpeed = 0;
  targetObject = packages::droidai::FindPlayer();
  targetCollider = targetObject ? targetObject->GetComponent<engine::Collider>() : nullptr;
}

void ProjectileTargetable::Move() {
  engine::GameObject* target = targetObject.Get();
  if (!target) {
    DroidProjectile::Move();
    return;
  }
  const float dt = engine::Time::deltaTime();
  const engine::Collider* c = targetCollider.Get();
  engine::Vector3 aim = c ? c->bounds().center : target->transform().position();
  // PingPong runs between 0 and 1, so the aim sways by half of noise to either side: a noise of 2
  // gives up to 1 unit.
  aim += transform().right() * ((m::PingPong(engine::Time::time(), 1) - 0.5f) * noise);
  const engine::Vector3 to = aim - transform().position();
  const float r = m::Magnitude(to);
  engine::Vector3 w = m::Normalized(to);
  if (r < 1) w += engine::Vector3(0, -0.25f, 0);
  const float k = m::Angle(transform().forward(), w) > 90 ? 1.0f : 2.0f;
  // At 60 frames per second and the default precision, a target ahead closes about 4% of the turn
  // per frame (2 / 60 * 1.3).
  dir = m::Normalized(m::Slerp(dir, w, k * dt * seekPrecision));
  if (m::Magnitude(dir) > m::kEpsilon) transform().SetForward(dir);
  // The gain shrinks as the gap closes: from 0 towards 10, with a 0.02 s frame and acceleration 1,
  // the first step adds 0.2.
  currentSpeed = m::Lerp(currentSpeed, speed, dt * acceleration);
  transform().SetPosition(transform().position() + dir * currentSpeed * dt);
  // The base Move is bypassed on this path, so the distance is reported here.
  AddTravel(currentSpeed * dt);
}

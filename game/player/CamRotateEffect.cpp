/*
 * Each frame takes a step along the camera's own right axis and then turns it to face the target,
 * which also turns that axis, so the short steps join into an orbit. Without a target it slides in
 * a straight line.
 */
#include "game/player/CamRotateEffect.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

IRON_CLASS(CamRotateEffect) {
  c.Field("targets", &CamRotateEffect::targets);
  c.Field("currentTarget", &CamRotateEffect::currentTarget);
  c.Field("speed", &CamRotateEffect::speed);
}

void CamRotateEffect::Update() {
  engine::Transform& t = transform();
  t.SetPosition(t.position() + t.right() * (speed * engine::Time::deltaTime()));
  engine::Transform* target = currentTarget.Get();
  if (!target) return;
  const engine::Vector3 look = target->position() - t.position();
  // At the target's own position there is no direction to look in, so the rotation is kept.
  if (engine::math::Magnitude(look) > engine::math::kEpsilon) t.SetRotation(engine::math::LookRotation(look));
}

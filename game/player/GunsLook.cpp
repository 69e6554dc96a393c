#include "game/player/GunsLook.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

IRON_CLASS(GunsLook) {
  c.Field("cam", &GunsLook::cam);
  c.Field("robot", &GunsLook::robot);
  c.Field("defaultRot", &GunsLook::defaultRot);
  c.Field("speed", &GunsLook::speed);
  c.Field("angle", &GunsLook::angle);
}

void GunsLook::Update() {
  engine::Transform* c = cam.Get();
  engine::Transform* body = robot.Get();
  engine::Transform* rest = defaultRot.Get();
  if (!c || !body || !rest) {
    if (!warned_)
      engine::log::Warning("GunsLook on '", gameObject().name(),
                           "': cam, robot and defaultRot must all be set");
    warned_ = true;
    return;
  }
  namespace math = engine::math;
  angle = math::Angle(body->rotation(), c->rotation());
  // The quaternion angle carries float noise of a few thousandths of a degree; a camera set 73
  // degrees off must count as 73, so the limit is taken that much short.
  const engine::Quaternion target = angle < kAimLimit - kAngleNoise ? c->rotation() : rest->rotation();
  if (!math::SameRotation(transform().rotation(), target)) {
    speed += kSpeedStep;
    transform().SetRotation(math::Lerp(transform().rotation(), target, speed));
  } else {
    speed = 0;
  }
}

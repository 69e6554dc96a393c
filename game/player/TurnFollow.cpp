/*
 * Takes one of three courses per frame: look input cancels the follow, a hard turn swings the rig
 * at the body's turn speed, and otherwise the rig eases toward the body's yaw until settling_ runs
 * out. heldFor_ and settling_ carry the state between frames.
 */
#include "game/player/TurnFollow.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "packages/gamepad/VirtualGamepad.h"

IRON_CLASS(TurnFollow) {
  c.Field("delay", &TurnFollow::delay);
  c.Field("settle", &TurnFollow::settle);
}

namespace {
float Axis(std::string_view name) {
  const packages::gamepad::VirtualGamepad* pad = packages::gamepad::VirtualGamepad::Find();
  const float v = pad ? pad->GetAxis(name) : engine::Input::GetAxis(name);
  return std::isfinite(v) ? v : 0;
}
}  // namespace

void TurnFollow::LateUpdate() {
  packages::freelook::FreeLookCam* rig = cam.Get();
  const Human_Controller1* body = walker.Get();
  const float dt = engine::Time::deltaTime();
  if (!rig || !body || !body->isActiveAndEnabled() || !(dt > 0)) return;
  if (std::fabs(Axis("Mouse X")) > 1e-3f || std::fabs(Axis("Mouse Y")) > 1e-3f) {
    heldFor_ = settling_ = 0;  // the player looks for themselves
    return;
  }
  const double h = static_cast<double>(Axis("Horizontal"));
  const float robotYaw = engine::math::EulerAngles(body->transform().rotation()).y;
  if (h < -0.8 || h > 0.8) {
    heldFor_ += dt;
    settling_ = 1.5f;
    // With a delay of 0.25 s, a turn held for 0.1 s runs at 0.4 of the full rate.
    const float ramp = delay > 0 ? engine::math::Clamp(heldFor_ / delay, 0.0f, 1.0f) : 1;
    rig->SetLookAngle(rig->lookAngle() + (h > 0 ? 1.0f : -1.0f) * body->turnSpeed * dt * ramp);
    return;
  }
  heldFor_ = 0;
  if (settling_ <= 0) return;
  settling_ -= dt;
  // The exponential keeps the easing independent of frame rate; at settle 3, 1.5 s leaves about 1%
  // of a fixed gap.
  rig->SetLookAngle(engine::math::LerpAngle(rig->lookAngle(), robotYaw, 1 - std::exp(-settle * dt)));
}

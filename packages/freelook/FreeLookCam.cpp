/*
 * Moves a camera rig to its target after the frame's updates and turns it by the look axes. The
 * angles are kept as plain numbers, and Apply writes them out as a turn of the rig and a tilt of
 * the pivot. The setters go through the same Apply, so their effect shows at once.
 */
#include "packages/freelook/FreeLookCam.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace packages::freelook {

IRON_CLASS(FreeLookCam) {
  c.Op("SetLookAngle", &FreeLookCam::SetLookAngle);
  c.Field("moveSpeed", &FreeLookCam::moveSpeed);
  c.Field("turnSpeed", &FreeLookCam::turnSpeed);
  c.Field("tiltMax", &FreeLookCam::tiltMax);
  c.Field("tiltMin", &FreeLookCam::tiltMin);
  c.Field("lookAngle", &FreeLookCam::lookAngle_);
  c.Field("tiltAngle", &FreeLookCam::tiltAngle_);
  c.Field("target", &FreeLookCam::target);
}

float FreeLookCam::ReadAxis(const std::string& name) {
  const gamepad::VirtualGamepad* pad = gamepad::VirtualGamepad::Find();
  // A virtual gamepad, when present, replaces the engine input rather than adding to it.
  const float v = pad ? pad->GetAxis(name) : engine::Input::GetAxis(name);
  // A NaN let through here would stay in the accumulated angles for good.
  if (!std::isfinite(v)) return 0;
  return engine::math::Clamp(v, -kMaxAxis, kMaxAxis);
}

void FreeLookCam::SetTarget(engine::Transform* newTarget) { target = newTarget; }

void FreeLookCam::SetLookAngle(float degrees) {
  // Wraps into one turn, so -90 becomes 270; a non-finite value leaves the angle as it was.
  if (std::isfinite(degrees)) lookAngle_ = engine::math::Repeat(degrees, 360);
  Apply();
}

void FreeLookCam::SetTiltAngle(float degrees) {
  // tiltMin is a positive amount, negated here: the defaults allow -30 to 60.
  if (std::isfinite(degrees)) tiltAngle_ = engine::math::Clamp(degrees, -tiltMin, tiltMax);
  Apply();
}

engine::Transform* FreeLookCam::Pivot() {
  if (engine::Transform* p = pivot.Get()) return p;
  return transform().GetChild(0);
}

void FreeLookCam::Apply() {
  transform().SetRotation(engine::math::Euler(0, lookAngle_, 0));
  if (engine::Transform* p = Pivot()) p->SetLocalRotation(engine::math::Euler(tiltAngle_, 0, 0));
}

void FreeLookCam::LateUpdate() {
  if (!initialised_) {
    initialised_ = true;
    Initialise();
  }
  const float dt = engine::Time::deltaTime();
  if (const engine::Transform* t = target.Get()) {
    const engine::Vector3 want = t->position();
    // Covers a share of the remaining gap: moveSpeed 5 at a 0.02 s step closes a tenth of it.
    transform().SetPosition(moveSpeed > 0 ? engine::math::Lerp(transform().position(), want, dt * moveSpeed)
                                          : want);
  }
  // A paused game (time scale 0) does not turn the view.
  if (dt > 0) {
    lookAngle_ = engine::math::Repeat(lookAngle_ + ReadAxis(lookXAxis) * turnSpeed, 360);
    // Subtracted, so a positive axis value lowers the tilt: at turnSpeed 2, an input of 1.5 takes
    // 10 to 7.
    tiltAngle_ = engine::math::Clamp(tiltAngle_ - ReadAxis(lookYAxis) * turnSpeed, -tiltMin, tiltMax);
  }
  Apply();
}

}  // namespace packages::freelook

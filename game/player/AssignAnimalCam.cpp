/*
 * Each enable hands the camera rig this body's target, heading and closest distance, so the body
 * enabled last decides the view. Nothing is put back on disable.
 */
#include "game/player/AssignAnimalCam.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/level/AuthoredRef.h"
#include "packages/freelook/ProtectCameraFromWallClip.h"

IRON_CLASS(AssignAnimalCam) {
  c.Field("cam", &AssignAnimalCam::cam);
  c.Field("target", &AssignAnimalCam::target);
  c.Field("distance", &AssignAnimalCam::distance);
}

void AssignAnimalCam::OnEnable() {
  packages::freelook::FreeLookCam* rig = authored::Need(cam, *this, "cam", warnedCam_);
  if (!rig) return;
  rig->SetTarget(target.Get());
  // Just the y angle is passed on, so a pitched or rolled body does not tilt the view.
  rig->SetLookAngle(engine::math::EulerAngles(transform().rotation()).y);
  auto* protector = rig->GetComponent<packages::freelook::ProtectCameraFromWallClip>();
  // Target and heading are already set by now, so a rig without a protector still follows the
  // body; the flag keeps repeated enables from repeating the warning.
  if (protector)
    protector->closestDistance = distance;
  else if (!warnedProtector_) {
    warnedProtector_ = true;
    engine::log::Warning("AssignAnimalCam on '", gameObject().name(), "': the camera '", rig->gameObject().name(),
                         "' has no wall-clip protector");
  }
}

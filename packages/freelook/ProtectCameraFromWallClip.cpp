/*
 * Holds the camera on a fixed local direction from its pivot and varies only the distance. Start
 * and SetCameraRest split the rest position into localDir_ and original_; LateUpdate has Clear
 * measure how much of that length is free and moves current_ towards it, inwards at once and
 * outwards by SmoothDamp. The local position is rebuilt from these values in each such step, so a
 * new place must come through SetCameraRest or it is overwritten.
 */
#include "packages/freelook/ProtectCameraFromWallClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "packages/freelook/CameraClearance.h"
#include "packages/freelook/FreeLookCam.h"

namespace packages::freelook {

IRON_CLASS(ProtectCameraFromWallClip) {
  c.Field("closestDistance", &ProtectCameraFromWallClip::closestDistance);
  c.Field("sphereCastRadius", &ProtectCameraFromWallClip::sphereCastRadius);
  c.Field("returnTime", &ProtectCameraFromWallClip::returnTime);
  c.Field("dontClipTag", &ProtectCameraFromWallClip::dontClipTag);
  c.Field("protecting", &ProtectCameraFromWallClip::protecting_);
  c.Field("currentDistance", &ProtectCameraFromWallClip::current_);
}

engine::Transform* ProtectCameraFromWallClip::Camera() {
  if (engine::Transform* c = camera.Get()) return c;
  if (engine::Camera* cam = gameObject().GetComponentInChildren<engine::Camera>(true)) {
    camera = &cam->transform();
    return camera.Get();
  }
  return nullptr;
}

void ProtectCameraFromWallClip::Start() {
  if (engine::Transform* cam = Camera()) {
    const engine::Vector3 local = cam->localPosition();
    original_ = engine::math::Magnitude(local);
    // A rest position of (0, 3, -4) gives length 5 and direction (0, 0.6, -0.8). At the pivot
    // itself there is no direction to derive, so the old one stays and the division by zero is
    // avoided.
    if (original_ > engine::math::kEpsilon) localDir_ = local / original_;
  }
  current_ = original_;
}

float ProtectCameraFromWallClip::Clear(engine::Vector3 origin, engine::Vector3 dir, float want) {
  float travelled = 0;
  // Things that may not pull the camera in are stepped past, a few at most.
  for (int guard = 0; guard < 6; ++guard) {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, sphereCastRadius, dir, hit, want - travelled)) return want;
    engine::Collider* c = hit.collider.Get();
    // A hit without a collider is not ignored, so it stops the camera like a wall.
    const bool ignored = c && (c->gameObject().CompareTag(dontClipTag) ||
                               (c->attachedRigidbody() && c->attachedRigidbody()->gameObject().CompareTag(dontClipTag)));
    if (!ignored) return std::max(travelled + hit.distance, 0.0f);
    const float skip = hit.distance + 0.05f;
    origin += dir * skip;
    travelled += skip;
    if (travelled >= want) return want;
  }
  return want;
}

void ProtectCameraFromWallClip::SetCameraRest(engine::Vector3 localPosition) {
  original_ = engine::math::Magnitude(localPosition);
  if (original_ > engine::math::kEpsilon) localDir_ = localPosition / original_;
  // A shorter rest takes effect at once, while a longer one leaves current_ alone and LateUpdate
  // eases out to it.
  current_ = std::min(current_, original_);
}

void ProtectCameraFromWallClip::LateUpdate() {
  engine::Transform* cam = Camera();
  if (!cam || original_ <= 0) return;
  // The camera's local position is relative to its parent, so the sweep has to start there; the
  // rig itself stands in only for a camera without a parent.
  engine::Transform* pivot = cam->parent() ? cam->parent() : &transform();
  const engine::Vector3 origin = pivot->position();
  const engine::Vector3 dir = engine::math::Normalized(pivot->TransformDirection(localDir_));
  // Measured over the full rest length, not current_, so a camera already pulled in still notices
  // when the way opens.
  const float clear = Clear(origin, dir, original_);
  // The closest distance holds only where it is itself clear: a wall nearer still stops the
  // camera in front of it rather than letting it into the wall.
  float target = original_;
  if (clear < original_) {
    target = clear;
    if (clear < closestDistance && !CameraClearance::Blocked(origin + dir * closestDistance, sphereCastRadius, dontClipTag))
      target = closestDistance;
  }
  // Tells whether something is in the way now; it is already false while the camera is still
  // easing back out.
  protecting_ = clear < original_;
  if (target < current_) {
    // In at once: a single frame inside a building is already too much.
    current_ = target;
    // Drops the speed left from an earlier ease, so the next way out starts from rest.
    velocity_ = 0;
  } else {
    current_ = engine::math::SmoothDamp(current_, target, velocity_, returnTime, engine::Time::deltaTime());
  }
  cam->SetLocalPosition(localDir_ * current_);
}

}  // namespace packages::freelook

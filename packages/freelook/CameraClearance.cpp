/*
 * Corrects a camera's position after its mover has placed it. LateUpdate takes the transform's
 * position as the wish, finds a free spot through ClearAlong when there is a focus or by probing
 * with Blocked when there is none, and stores both wish and result so that the next step can tell
 * its own output from a new move.
 */
#include "packages/freelook/CameraClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace packages::freelook {

IRON_CLASS(CameraClearance) {
  c.Field("focus", &CameraClearance::focus);
  c.Field("radius", &CameraClearance::radius);
  c.Field("maxPull", &CameraClearance::maxPull);
  c.Field("ignoreTag", &CameraClearance::ignoreTag);
}

namespace {
bool Ignored(const engine::Collider& c, const std::string& tag) {
  if (c.isTrigger) return true;
  if (c.gameObject().CompareTag(tag)) return true;
  // A collider on an untagged child still counts as the tagged object when the rigidbody it
  // belongs to carries the tag.
  const engine::Rigidbody* body = c.attachedRigidbody();
  return body && body->gameObject().CompareTag(tag);
}
}  // namespace

engine::Vector3 CameraClearance::ClearAlong(engine::Vector3 from, engine::Vector3 wanted, float radius,
                                            const std::string& ignoreTag) {
  const engine::Vector3 path = wanted - from;
  const float want = engine::math::Magnitude(path);
  if (want < 1e-4f) return wanted;
  const engine::Vector3 dir = path / want;
  float travelled = 0;
  engine::Vector3 origin = from;
  // Things that may not block are stepped past, a few at most.
  for (int guard = 0; guard < 6; ++guard) {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, radius, dir, hit, want - travelled)) return wanted;
    const engine::Collider* c = hit.collider.Get();
    // hit.distance counts from the moved origin, so the part already stepped over is added: 1.05
    // travelled and a hit at 2 stop the camera 3.05 from `from`. A hit without a collider blocks
    // too.
    if (!c || !Ignored(*c, ignoreTag)) return from + dir * std::max(travelled + hit.distance, 0.0f);
    // The extra 0.05 makes each pass advance even when the hit distance is 0.
    const float skip = hit.distance + 0.05f;
    origin += dir * skip;
    travelled += skip;
    if (travelled >= want) return wanted;
  }
  return wanted;
}

bool CameraClearance::Blocked(engine::Vector3 at, float radius, const std::string& ignoreTag) {
  for (engine::Collider* c : engine::Physics::OverlapSphere(at, radius))
    if (c && !Ignored(*c, ignoreTag)) return true;
  return false;
}

void CameraClearance::LateUpdate() {
  engine::Vector3 wanted = transform().position();
  // Still where this left it: the mover did not move it this frame, so it wants what it wanted.
  if (moved_ && engine::math::Magnitude(wanted - lastSet_) < 1e-5f) wanted = lastWanted_;
  engine::Vector3 at = wanted;
  if (const engine::Transform* f = focus.Get()) {
    at = ClearAlong(f->position(), wanted, radius, ignoreTag);
  } else if (Blocked(wanted, radius, ignoreTag)) {
    const engine::Vector3 ahead = transform().forward();
    // With maxPull 12 this probes 48 places, nearest first; if none is clear the camera stays at
    // the wish.
    for (float d = 0.25f; d <= maxPull; d += 0.25f) {
      if (!Blocked(wanted + ahead * d, radius, ignoreTag)) {
        at = wanted + ahead * d;
        break;
      }
    }
  }
  // Example: a wish 10 m out pulled in to 4 m is found at 4 m next step, matches lastSet_ and is
  // taken as 10 m again, so the camera returns once the way is clear.
  lastWanted_ = wanted;
  moved_ = engine::math::Magnitude(at - wanted) > 1e-5f;
  if (moved_) transform().SetPosition(at);
  lastSet_ = at;
}

}  // namespace packages::freelook

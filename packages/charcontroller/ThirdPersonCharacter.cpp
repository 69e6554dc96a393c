/*
 * Walks a capsule by placing its rigid body, while on the ground its velocity is left only the
 * vertical part. Each physics step probes for the ground, rewrites the velocity from the result
 * and then, when reading input, turns the body and hands a displacement to Move. Move looks ahead
 * with rays and changes that displacement for steps and steep slopes. Callers that drive Move
 * themselves still get the ground handling, and all the rays go through Cast, which looks past the
 * body's own colliders.
 */
#include "packages/charcontroller/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace packages::charcontroller {

IRON_CLASS(ThirdPersonCharacter) {
  c.Field("readInput", &ThirdPersonCharacter::readInput);
  c.Field("moveSpeed", &ThirdPersonCharacter::moveSpeed);
  c.Field("stepOffset", &ThirdPersonCharacter::stepOffset);
  c.Field("maxSlope", &ThirdPersonCharacter::maxSlope);
  c.Field("grounded", &ThirdPersonCharacter::grounded_);
}

namespace {
float Axis(std::string_view name) {
  const gamepad::VirtualGamepad* pad = gamepad::VirtualGamepad::Find();
  const float v = pad ? pad->GetAxis(name) : engine::Input::GetAxis(name);
  return std::isfinite(v) ? engine::math::Clamp(v, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

bool ThirdPersonCharacter::Body(engine::Rigidbody*& rb, engine::CapsuleCollider*& capsule) {
  rb = GetComponent<engine::Rigidbody>();
  capsule = GetComponent<engine::CapsuleCollider>();
  // The flag keeps this to one warning, since FixedUpdate asks again every physics step.
  if ((!rb || !capsule) && !warned_) {
    warned_ = true;
    engine::log::Warning("ThirdPersonCharacter on '", gameObject().name(), "': needs a Rigidbody and a CapsuleCollider");
  }
  return rb && capsule;
}

void ThirdPersonCharacter::Start() {
  engine::Rigidbody* rb;
  engine::CapsuleCollider* capsule;
  // Physics never tips or spins a walker; its controllers turn it.
  if (Body(rb, capsule)) rb->constraints |= engine::kFreezeRotation;
}

// Without a capsule the two fallbacks cancel out, which puts the feet at the transform's own
// height.
float ThirdPersonCharacter::BottomY() const {
  const engine::CapsuleCollider* capsule = GetComponent<engine::CapsuleCollider>();
  const float half = capsule ? capsule->height * 0.5f : 1;
  const float centre = capsule ? capsule->center.y : half;
  return transform().position().y + centre - half;
}

bool ThirdPersonCharacter::Cast(engine::Vector3 origin, engine::Vector3 dir, float length,
                                engine::RaycastHit& hit) const {
  float travelled = 0;
  // Each hit on this body restarts the ray 0.01 beyond it, for four rays at most. The distance
  // reported still counts from the first origin: own collider at 0.3, then a hit 0.5 further on,
  // gives 0.81.
  for (int guard = 0; guard < 4 && travelled < length; ++guard) {
    if (!engine::Physics::Raycast(origin, dir, hit, length - travelled)) return false;
    const engine::Collider* c = hit.collider.Get();
    if (!c || !c->gameObject().transform().IsChildOf(transform())) {
      hit.distance += travelled;
      return true;
    }
    const float skip = hit.distance + 0.01f;
    origin += dir * skip;
    travelled += skip;
  }
  return false;
}

void ThirdPersonCharacter::CheckGround() {
  const engine::CapsuleCollider* capsule = GetComponent<engine::CapsuleCollider>();
  const float radius = capsule ? capsule->radius : 0.5f;
  const float bottom = BottomY();
  // From a little above the feet: a ray that starts inside the ground would see nothing.
  const engine::Vector3 origin{transform().position().x, bottom + radius, transform().position().z};
  engine::RaycastHit hit;
  grounded_ = Cast(origin, {0, -1, 0}, radius + groundCheckDistance, hit);
  groundNormal_ = grounded_ ? hit.normal : engine::Vector3(0, 1, 0);
  // The ray starts one radius above the feet, so that part is taken off: radius 0.5 and a hit at
  // 0.6 leave a gap of 0.1.
  gap_ = grounded_ ? std::max(hit.distance - radius, 0.0f) : 0;
}

void ThirdPersonCharacter::Move(engine::Vector3 delta) {
  engine::Rigidbody* rb;
  engine::CapsuleCollider* capsule;
  if (!Body(rb, capsule)) return;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) return;
  engine::Vector3 flat{delta.x, 0, delta.z};
  const float length = engine::math::Magnitude(flat);
  float lift = 0;
  if (length > engine::math::kEpsilon) {
    const engine::Vector3 dir = flat / length;
    const float bottom = BottomY();
    const engine::Vector3 feet{transform().position().x, bottom + 0.05f, transform().position().z};
    // Measured from the capsule's axis, so the radius is added to see past its surface.
    const float reach = length + capsule->radius + 0.05f;
    engine::RaycastHit low;
    if (Cast(feet, dir, reach, low)) {
      const float slope = engine::math::Angle(low.normal, {0, 1, 0});
      const engine::Vector3 knee = feet + engine::Vector3(0, stepOffset, 0);
      engine::RaycastHit high;
      if (slope > maxSlope && !Cast(knee, dir, reach, high)) {
        // Something low in the way with room above it: a step. Find its top from above.
        engine::RaycastHit top;
        // Starts just beyond the face that was hit, so the downward ray lands on the step's top
        // and not in front of it.
        const engine::Vector3 over = knee + dir * (low.distance + 0.1f);
        if (Cast(over, {0, -1, 0}, stepOffset, top)) {
          const float rise = top.point.y - bottom;
          if (rise > 0 && rise <= stepOffset + 0.01f) lift = rise;
        }
      }
      if (lift == 0 && slope > maxSlope && slope < 89.0f) {
        // A slope too steep to walk: keep only the part of the move along it.
        engine::Vector3 n{low.normal.x, 0, low.normal.z};
        n = engine::math::Normalized(n);
        // The normal points out of the slope, so a negative value is movement into it. With n (-1,
        // 0, 0) and a move of (0.06, 0, 0.08), into is -0.06 and (0, 0, 0.08) remains.
        const float into = glm::dot(flat, n);
        if (into < 0) flat -= n * into;
      }
    }
  }
  // The caller's delta.y is dropped; height changes here only by the lift onto a step.
  rb->MovePosition(rb->position() + flat + engine::Vector3(0, lift, 0));
}

void ThirdPersonCharacter::FixedUpdate() {
  engine::Rigidbody* rb;
  engine::CapsuleCollider* capsule;
  if (!Body(rb, capsule)) return;
  CheckGround();
  engine::Vector3 v = rb->velocity();
  const float dt = engine::Time::fixedDeltaTime();
  // A body rising faster than 0.5 counts as airborne even with ground in reach, so an upward
  // launch is not cancelled.
  if (grounded_ && v.y <= 0.5f) {
    // Standing or walking: the controllers place the body, so nothing may push it on sideways
    // or bounce it; it comes to rest the step its input stops. A little above the ground (down
    // a step, down a slope) it goes straight down to it instead of floating.
    v.x = 0;
    v.z = 0;
    // Closes the gap in one step: 0.1 at a dt of 0.02 gives -5 m/s.
    v.y = gap_ > kSkin ? -gap_ / dt : std::min(v.y, 0.0f);
  } else {
    // Adds only what exceeds the world's own gravity: a multiplier of 2 adds gravity once more.
    v += engine::Physics::gravity() * (gravityMultiplier - 1) * dt;
  }
  rb->SetVelocity(v);

  if (!readInput) return;
  const float vertical = Axis("Vertical");
  const float horizontal = Axis("Horizontal");
  engine::Vector3 fwd = transform().forward(), right = transform().right();
  if (const engine::Transform* cam = cameraTransform.Get()) {
    // Flattened and normalised again, so a camera tilted down does not slow the walk.
    fwd = engine::math::Normalized({cam->forward().x, 0, cam->forward().z});
    right = engine::math::Normalized({cam->right().x, 0, cam->right().z});
  }
  engine::Vector3 move = fwd * vertical + right * horizontal;
  if (engine::math::Magnitude(move) > 1) move = engine::math::Normalized(move);
  // Leaves before LookRotation, which needs a direction to face.
  if (engine::math::Magnitude(move) < 1e-3f) return;
  const engine::Quaternion face = engine::math::LookRotation(move);
  transform().SetRotation(engine::math::RotateTowards(transform().rotation(), face, turnSpeed * dt));
  Move(move * moveSpeed * dt);
}

}  // namespace packages::charcontroller

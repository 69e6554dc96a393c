/*
 * Tracks the player and decides whether a droid sees it. The accessors first refresh the cached
 * player, collider and body, searching again when the player is gone or hidden. The visibility
 * test then runs from cheap to costly: range, view cone, and last a ray that skips the droid's own
 * colliders.
 */
#include "packages/droidai/Sight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "packages/droidai/PlayerLookup.h"

namespace packages::droidai {

namespace m = engine::math;

IRON_CLASS(Sight) {
  c.Op("IsPlayerVisible", &Sight::IsPlayerVisible);
  c.Field("eye", &Sight::eye);
  c.Field("eyeHeight", &Sight::eyeHeight);
  c.Field("fieldOfView", &Sight::fieldOfView);
  c.Field("range", &Sight::range);
  c.Field("player", &Sight::player_);
}

engine::Collider* FirstHitIgnoring(engine::Vector3 from, engine::Vector3 to, const engine::Transform& self,
                                   engine::Vector3* point) {
  // Our own shell may sit around the eye or the muzzle: step past it a few times at most.
  for (int tries = 0; tries < 4; ++tries) {
    // Recomputed on each pass because the start moves forward, so the ray still ends at `to`.
    const engine::Vector3 d = to - from;
    const float length = m::Magnitude(d);
    if (length < m::kEpsilon) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, d, hit, length)) return nullptr;
    engine::Collider* c = hit.collider.Get();
    if (!c) return nullptr;
    if (!c->transform().IsChildOf(self)) {
      if (point) *point = hit.point;
      return c;
    }
    // Restart 0.05 beyond the hit, or the next ray could meet the same surface again.
    from = hit.point + d / length * 0.05f;
  }
  // Four own colliders in a row count as no hit, which IsPlayerVisible takes as not visible.
  return nullptr;
}

void Sight::Start() { FindPlayer(); }

// Replaces all three references together, so the collider and body come from the current player;
// without a player all are cleared.
void Sight::FindPlayer() {
  player_ = packages::droidai::FindPlayer();
  collider_ = player_ ? player_->GetComponent<engine::Collider>() : nullptr;
  body_ = player_ ? player_->GetComponent<engine::Rigidbody>() : nullptr;
}

void Sight::Refresh() {
  engine::GameObject* p = player_.Get();
  if (p && p->activeInHierarchy()) return;
  const float now = engine::Time::time();
  if (now < nextLookup_) return;
  // Set before the search, so a failed look-up also waits half a second. Until then a hidden
  // player stays in player_, and callers may receive an inactive object.
  nextLookup_ = now + 0.5f;
  FindPlayer();
}

engine::GameObject* Sight::player() {
  Refresh();
  return player_.Get();
}
engine::Collider* Sight::playerCollider() {
  Refresh();
  return collider_.Get();
}
engine::Rigidbody* Sight::playerRigidbody() {
  Refresh();
  return body_.Get();
}

engine::Vector3 Sight::eyePosition() const {
  if (const engine::Transform* e = eye.Get()) return e->position();
  return transform().position() + engine::Vector3(0, eyeHeight, 0);
}

engine::Vector3 Sight::DirectionToPlayer() {
  engine::GameObject* p = player();
  if (!p) return {0, 0, 0};
  // Read directly, since player() above has already refreshed it.
  const engine::Collider* c = collider_.Get();
  const engine::Vector3 centre = c ? c->bounds().center : p->transform().position();
  return centre - eyePosition();
}

engine::Vector3 Sight::NearestDirection(float offset) {
  const engine::Vector3 d = DirectionToPlayer();
  // For d = (3, -1, 4) and offset 2 the horizontal unit vector is (0.6, 0, 0.8), giving (1.8, -1,
  // 2.4). An offset beyond the horizontal distance makes the result point away from the player.
  return d - m::Normalized({d.x, 0, d.z}) * offset;
}

bool Sight::IsPlayerVisible() {
  // Must come before collider_ is read, because it may replace that reference.
  engine::GameObject* p = player();
  engine::Collider* c = collider_.Get();
  if (!p || !c || !p->activeInHierarchy() || !c->isActiveAndEnabled()) return false;
  const engine::Vector3 from = eyePosition();
  const engine::Bounds b = c->bounds();
  // The nearest point of the bounds counts for range, their centre for the cone.
  const engine::Vector3 nearest = glm::clamp(from, b.min(), b.max());
  // An eye inside the bounds clamps to itself, so its distance is 0.
  if (m::Distance(from, nearest) > range) return false;
  const engine::Transform& look = eye ? *eye.Get() : transform();
  // The angle is measured from the axis, hence the half: a fieldOfView of 120 accepts up to 60
  // degrees to either side.
  if (m::Angle(look.forward(), b.center - from) > fieldOfView * 0.5f) return false;
  // Aim a little past the player's position so the ray is sure to meet its collider.
  const engine::Vector3 at = p->transform().position();
  const engine::Vector3 through = at + m::Normalized(at - from) * 0.5f;
  engine::Collider* first = FirstHitIgnoring(from, through, transform());
  // Any collider in the player's hierarchy counts, not just the cached one.
  return first && first->transform().IsChildOf(p->transform());
}

}  // namespace packages::droidai

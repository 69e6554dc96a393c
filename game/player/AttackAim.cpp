/*
 * Chooses an enemy for the robot's attack, turns the robot to it and carries out the step that
 * closes the gap. Find gathers candidates from physics and PickTarget ranks them by ground
 * distance. Update refreshes the published target each frame, but OnAttackStart searches again
 * with the reach of its own attack. It leaves direction, distance and speed for FixedUpdate, which
 * spends them over the following physics steps.
 */
#include "game/player/AttackAim.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/level/DamageManager.h"
#include "game/player/LockOnTarget.h"
#include "game/player/ShotAim.h"
#include "packages/charcontroller/ThirdPersonCharacter.h"

IRON_CLASS(AttackAim) {
  c.Op("OnAttackStart", &AttackAim::OnAttackStart);
  c.Field("view", &AttackAim::view);
  c.Field("coneHalfAngle", &AttackAim::coneHalfAngle);
  c.Field("reach", &AttackAim::reach);
  c.Field("lunge", &AttackAim::lunge);
  c.Field("lungeTime", &AttackAim::lungeTime);
  c.Field("gunReach", &AttackAim::gunReach);
  c.Field("target", &AttackAim::target_);
  c.Field("lungeLeft", &AttackAim::lungeLeft_);
}

namespace {
using engine::Vector3;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Degrees between two directions on the ground plane; 180 when either has no length.
float FlatAngle(Vector3 a, Vector3 b) {
  a = Flat(a);
  b = Flat(b);
  const float la = engine::math::Magnitude(a), lb = engine::math::Magnitude(b);
  if (la < 1e-4f || lb < 1e-4f) return 180;
  // Rounding can push the ratio just past 1, where acos would return not a number.
  const float c = engine::math::Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * engine::math::kRad2Deg;
}

// The scoring enemy a collider belongs to, while it can still be hurt, or a practice target.
engine::GameObject* EnemyOf(engine::Collider& c) {
  // The nearest DamageManager above the collider decides first: if it is disabled or out of HP
  // there is no target, even with a LockOnTarget present. A live one without the Enemy tag falls
  // through to the practice check.
  if (DamageManager* dm = c.gameObject().GetComponentInParent<DamageManager>()) {
    if (!dm->isActiveAndEnabled() || dm->HP <= 0) return nullptr;
    engine::GameObject& g = dm->gameObject();
    if (g.CompareTag("Enemy")) return &g;
  }
  LockOnTarget* practice = c.gameObject().GetComponentInParent<LockOnTarget>();
  return practice && practice->isActiveAndEnabled() ? &practice->gameObject() : nullptr;
}
}  // namespace

int AttackAim::PickTarget(Vector3 from, Vector3 facing, Vector3 look, float halfAngle, float maxDistance,
                          const std::vector<Vector3>& enemies, std::optional<Vector3> eye) {
  int best = -1;
  float bestDistance = 0, bestAngle = 0;
  for (size_t i = 0; i < enemies.size(); ++i) {
    const Vector3 to = Flat(enemies[i] - from);
    const float d = engine::math::Magnitude(to);
    // Written as a negation so that a distance that is not a number is skipped too.
    if (!(d <= maxDistance)) continue;
    // Standing on top of it counts as in front.
    float angle = d < 1e-3f ? 0 : std::min(FlatAngle(facing, to), FlatAngle(look, to));
    if (angle > halfAngle && eye) {
      // In sight ahead of the camera, though beside or behind the robot: the robot turns round.
      const Vector3 seen = Flat(enemies[i] - *eye);
      // Taking the limit itself as the angle lets the enemy pass the test below, yet lose a tie in
      // distance to one more squarely in front.
      if (engine::math::Magnitude(seen) > 1e-3f && FlatAngle(look, seen) <= halfAngle) angle = halfAngle;
    }
    if (angle > halfAngle) continue;
    // Distances within a millimetre count as equal, and then the smaller angle wins.
    if (best < 0 || d < bestDistance - 1e-3f || (std::fabs(d - bestDistance) <= 1e-3f && angle < bestAngle)) {
      best = static_cast<int>(i);
      bestDistance = d;
      bestAngle = angle;
    }
  }
  return best;
}

Vector3 AttackAim::Look() const {
  if (const engine::Transform* v = view.Get()) return Flat(v->forward());
  return Flat(transform().forward());
}

engine::GameObject* AttackAim::Find(float maxDistance) const {
  const Vector3 from = transform().position();
  std::vector<engine::GameObject*> objects;
  std::vector<Vector3> places;
  // The search is 2 wider than the limit because it finds colliders in space, while PickTarget
  // measures ground distance to the object's position.
  for (engine::Collider* c : engine::Physics::OverlapSphere(from, maxDistance + 2)) {
    engine::GameObject* enemy = c ? EnemyOf(*c) : nullptr;
    // An enemy with several colliders is listed once, and both lists grow together so that one
    // index serves both.
    if (!enemy || std::find(objects.begin(), objects.end(), enemy) != objects.end()) continue;
    objects.push_back(enemy);
    places.push_back(enemy->transform().position());
  }
  std::optional<Vector3> eye;
  if (const engine::Transform* v = view.Get())
    if (const auto* camera = v->gameObject().GetComponentInChildren<engine::Camera>()) eye = camera->transform().position();
  const int i = PickTarget(from, transform().forward(), Look(), coneHalfAngle, maxDistance, places, eye);
  return i < 0 ? nullptr : objects[static_cast<size_t>(i)];
}

void AttackAim::Face(Vector3 direction) {
  direction = Flat(direction);
  if (engine::math::Magnitude(direction) < 1e-4f) return;
  // With x first, yaw is 0 along +z and 90 along +x.
  const float yaw = std::atan2(direction.x, direction.z) * engine::math::kRad2Deg;
  transform().SetRotation(engine::math::Euler(0, yaw, 0));
}

void AttackAim::Update() { target_ = Find(reach + lunge); }

void AttackAim::OnAttackStart(int n) {
  const bool burst = n == 3;
  engine::GameObject* enemy = Find(burst ? gunReach : reach + lunge);
  // Drops what is left of an earlier step, so a new attack never continues it.
  lungeLeft_ = 0;
  // The shoulder guns sit above a roller's head: their shots go for the middle of what it faces.
  if (burst)
    if (ShotAim* guns = GetComponent<ShotAim>()) guns->AimAt(enemy);
  if (!enemy) {
    Face(Look());
    return;
  }
  const Vector3 to = Flat(enemy->transform().position() - transform().position());
  Face(to);
  // With a reach of 2.6 and a lungeTime of 0.25, an enemy 4.1 away leaves a gap of 1.5, covered at
  // 6 per second. The floor of 0.02 below keeps a zero lungeTime from dividing by zero.
  const float gap = engine::math::Magnitude(to) - reach;
  if (!burst && gap > 0) {
    lungeDir_ = to / engine::math::Magnitude(to);
    lungeLeft_ = gap;
    lungeSpeed_ = gap / std::max(lungeTime, 0.02f);
  }
}

void AttackAim::FixedUpdate() {
  if (lungeLeft_ <= 0) return;
  // Capping by the distance left makes the last step end exactly at the gap measured when the
  // attack began.
  const float step = std::min(lungeLeft_, lungeSpeed_ * engine::Time::fixedDeltaTime());
  lungeLeft_ -= step;
  const Vector3 delta = lungeDir_ * step;
  // The character motor moves the robot only while it is enabled and not reading input itself;
  // otherwise the rigidbody does, or the bare transform.
  if (auto* motor = GetComponent<packages::charcontroller::ThirdPersonCharacter>();
      motor && motor->isActiveAndEnabled() && !motor->readInput) {
    motor->Move(delta);
  } else if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->MovePosition(body->position() + delta);
  } else {
    transform().SetPosition(transform().position() + delta);
  }
}

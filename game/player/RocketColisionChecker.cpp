/*
 * Two reports of a hit, the physics contact and the rocket's own event, meet in Check, which
 * passes only active objects tagged TrafficCar on to Wreck. show_damgaecar goes straight to Wreck
 * with throws of 25 instead of 10. Wreck hides the car, spawns the explosion and the dummy, then
 * breaks the dummy into separately thrown bodies.
 */
#include "game/player/RocketColisionChecker.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "packages/weapons/Rocket.h"

IRON_CLASS(RocketColisionChecker) { c.Op("OnRocketHit", &RocketColisionChecker::OnRocketHit); }

namespace {
constexpr float kThrow = 10, kStrongThrow = 25;
}

void RocketColisionChecker::OnCollisionEnter(const engine::Collision& collision) {
  Check(collision.gameObject.Get());
}

void RocketColisionChecker::OnRocketHit() {
  if (auto* rocket = GetComponent<packages::weapons::Rocket>()) Check(rocket->hitObject.Get());
}

void RocketColisionChecker::Check(engine::GameObject* other) {
  // A car already wrecked by this hit (the contact and the rocket's own report) stays wrecked once.
  if (!other || !other->CompareTag("TrafficCar") || !other->activeSelf()) return;
  Wreck(*other, kThrow, kThrow);
}

void RocketColisionChecker::show_damgaecar(engine::GameObject& colinfo) {
  Wreck(colinfo, kStrongThrow, kStrongThrow);
}

void RocketColisionChecker::Wreck(engine::GameObject& car, float sideways, float up) {
  const engine::Vector3 at = car.transform().position();
  const engine::Quaternion facing = car.transform().rotation();
  // Only hidden: a traffic car may be reused by whoever owns it.
  car.SetActive(false);
  engine::Instantiate(bulletCarExplosion, at, engine::math::Identity());
  engine::GameObject* wreck = engine::Instantiate(dummyCar, at, facing);
  // Without a wreck the car still stays hidden and the explosion has been spawned.
  if (!wreck) return;
  // Every piece, the root first, in listing order: taken before any is detached.
  std::vector<engine::Transform*> pieces;
  // An explicit stack walks the tree depth first. Children are pushed in reverse so that the first
  // is popped first: a root with children A and B, where A holds A1, gives root, A, A1, B.
  std::vector<engine::Transform*> open{&wreck->transform()};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    pieces.push_back(t);
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) open.push_back(*it);
  }
  for (engine::Transform* t : pieces) {
    t->SetParent(nullptr, true);
    engine::GameObject& piece = t->gameObject();
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (!body) body = &piece.AddComponent<engine::Rigidbody>();
    // The upward part starts at 0, so no piece is thrown down.
    const engine::Vector3 impulse(engine::Random::Range(-sideways, sideways), engine::Random::Range(0.0f, up),
                                  engine::Random::Range(-sideways, sideways));
    body->AddForce(impulse, engine::ForceMode::Impulse);
    // Once detached, a piece no longer goes away with the root, so each needs its own timed
    // destroy.
    engine::Destroy(piece, kPieceLife);
  }
}

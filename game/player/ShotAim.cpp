/*
 * Chooses an enemy by its angle from the line of sight, not by distance, and points the launchers
 * at it. Pick searches and changes nothing; AimAt records the choice and sets each launcher in the
 * list, so a null enemy also clears the last target.
 */
#include "game/player/ShotAim.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/level/DamageManager.h"

IRON_CLASS(ShotAim) {
  c.Op("Aim", &ShotAim::Aim);
  c.Field("view", &ShotAim::view);
  c.Field("cone", &ShotAim::cone);
  c.Field("range", &ShotAim::range);
  c.Field("aimed", &ShotAim::aimed_);
}

engine::GameObject* ShotAim::Pick() const {
  const engine::Transform& eye = view ? *view.Get() : transform();
  const engine::Vector3 from = eye.position();
  const engine::Vector3 look = eye.forward();
  engine::GameObject* best = nullptr;
  // Starting at cone makes one comparison do for both limits: with 20 degrees, an enemy at 25
  // never enters, and one at 8 replaces one at 12.
  float bestAngle = cone;
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position(), range)) {
    DamageManager* dm = c ? c->gameObject().GetComponentInParent<DamageManager>() : nullptr;
    if (!dm || dm->HP <= 0 || !dm->isActiveAndEnabled() || !dm->CompareTag("Enemy")) continue;
    const engine::Vector3 to = c->bounds().center - from;
    const float d = engine::math::Magnitude(to);
    if (d < 1e-3f) continue;
    // Rounding can take the dot product just past 1, where acos gives NaN, hence the clamp.
    const float angle = std::acos(engine::math::Clamp(glm::dot(to / d, look), -1.0f, 1.0f)) * engine::math::kRad2Deg;
    if (angle <= bestAngle) {
      bestAngle = angle;
      best = &dm->gameObject();
    }
  }
  return best;
}

engine::GameObject* ShotAim::AimAt(engine::GameObject* enemy) {
  aimed_ = enemy;
  engine::Transform* point = nullptr;
  if (enemy) {
    // Made on first need, then moved for later targets.
    if (!point_) point_ = &engine::GameObject::Create(gameObject().name() + "AimPoint");
    point = &point_->transform();
    engine::Vector3 middle = enemy->transform().position();
    if (const auto* c = enemy->GetComponentInChildren<engine::Collider>()) middle = c->bounds().center;
    point->SetPosition(middle);
  }
  for (const auto& l : launchers)
    if (auto* launcher = l.Get()) {
      launcher->aimTarget = point;
      launcher->aimShots = point != nullptr;
    }
  return enemy;
}

// The damage record droid weapons hand to anything that has health: what kind of damage, how
// much, where it struck and from which way.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace packages::droidai {

// The numbers are written out, so inserting a kind must not shift the existing ones.
enum class DamageType : int32_t {
  None = 0,
  Melee = 1,
  Bullet = 2,
  Laser = 3,
  Explosion = 4,
};

// Each longer constructor fills in more fields and the rest keep their defaults. Without a
// RaycastHit, point stays at the origin and normal at +z, so neither tells where the blow landed.
struct DamageInfo {
  DamageType type = DamageType::None;
  float amount = 0;
  engine::Vector3 point{0, 0, 0};
  engine::Vector3 normal{0, 0, 1};
  engine::Vector3 direction{0, -1, 0};
  engine::Ref<engine::GameObject> instigator;

  // Explicit, so a bare number does not silently turn into a damage record; the type stays None.
  explicit DamageInfo(float amount) : amount(amount) {}
  DamageInfo(DamageType type, float amount) : type(type), amount(amount) {}
  DamageInfo(DamageType type, float amount, engine::Vector3 fromDirection)
      : type(type), amount(amount), direction(fromDirection) {}
  DamageInfo(DamageType type, float amount, engine::Vector3 fromDirection, const engine::RaycastHit& hit)
      : type(type), amount(amount), point(hit.point), normal(hit.normal), direction(fromDirection) {}
  // The only constructor that sets instigator; after the others it is empty.
  DamageInfo(DamageType type, float amount, engine::Vector3 fromDirection, const engine::RaycastHit& hit,
             engine::Ref<engine::GameObject> attacker)
      : type(type),
        amount(amount),
        point(hit.point),
        normal(hit.normal),
        direction(fromDirection),
        instigator(std::move(attacker)) {}
};

}  // namespace packages::droidai

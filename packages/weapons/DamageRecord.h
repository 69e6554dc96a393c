// What a hit carries to the thing it hits: how much damage, and who dealt it.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace packages::weapons {

struct DamageRecord {
  int32_t amount = 0;
  engine::Ref<engine::GameObject> owner;  // the object that caused the damage; may be none
};

}  // namespace packages::weapons

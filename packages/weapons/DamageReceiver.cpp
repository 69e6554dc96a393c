#include "packages/weapons/DamageReceiver.h"

namespace packages::weapons {

// The plain entry is callable by name (consoles, scripted hazards); a record needs code.
IRON_CLASS(DamageReceiver) {
  c.Op("ApplyDamage", static_cast<void (DamageReceiver::*)(int32_t)>(&DamageReceiver::ApplyDamage));
}

}  // namespace packages::weapons

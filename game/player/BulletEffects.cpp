/*
 * Start first registers the key and the number of variants with the level controller, then reads
 * the key and gives the launcher the matching template. This class reads the stored value but
 * never writes it.
 */
#include "game/player/BulletEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/level/GamePlayController.h"
#include "packages/weapons/WeaponLauncher.h"

IRON_CLASS(BulletEffects) {
  c.Field("bullets", &BulletEffects::bullets);
  c.Field("prefName", &BulletEffects::prefName);
}

void BulletEffects::Start() {
  if (GamePlayController* gc = GamePlayController::instance.Get()) {
    auto& keys = gc->prefsList;
    // Guns sharing a prefName add one entry between them, and the count from the first to start
    // stands. The two lists are pushed together so that a key and its count keep the same
    // position.
    if (std::find(keys.begin(), keys.end(), prefName) == keys.end()) {
      keys.push_back(prefName);
      gc->prefsCountList.push_back(static_cast<int32_t>(bullets.size()));
    }
  } else {
    engine::log::Warning("BulletEffects on '", gameObject().name(), "': no level controller; '", prefName,
                         "' will not move on");
  }
  // Has to precede the range check: with an empty list there is no entry 0 to fall back on, and
  // size() - 1 would wrap around.
  if (bullets.empty()) {
    engine::log::Warning("BulletEffects on '", gameObject().name(), "': no bullets to choose from");
    return;
  }
  int32_t k = engine::PlayerPrefs::GetInt(prefName);
  // With three bullets, values 0 to 2 pick an entry, while 3 or -1 fires entry 0. The stored value
  // itself is left as it is.
  if (k < 0 || static_cast<size_t>(k) >= bullets.size()) {
    engine::log::Warning("BulletEffects on '", gameObject().name(), "': '", prefName, "' holds ", k,
                         ", outside 0..", bullets.size() - 1, "; firing entry 0");
    k = 0;
  }
  auto* launcher = GetComponent<packages::weapons::WeaponLauncher>();
  if (!launcher) {
    engine::log::Warning("BulletEffects on '", gameObject().name(), "': no WeaponLauncher on its object");
    return;
  }
  launcher->projectile = bullets[static_cast<size_t>(k)];
}

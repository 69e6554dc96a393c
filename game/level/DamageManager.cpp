/*
 * Takes damage off an object's hit points and carries out its death once. Both ApplyDamage
 * overloads go through TakeDamage and call Dead when HP is zero or less; for an enemy or a player
 * Dead first scores or fails the level through GamePlayController, then it spawns effects and
 * pools, hides or destroys the object. These steps may run code that removes this component, so
 * Dead keeps a Ref to itself and checks it before touching members again.
 */
#include "game/level/DamageManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/Prefs.h"
#include "game/level/GamePlayController.h"
#include "game/progress/GameDialogs.h"
#include "packages/weapons/PoolManager.h"

namespace {
constexpr int32_t kKillScore = 300;

// The camera effect belongs to the player's effects; it is reached by its registered name so the
// damage component does not depend on how that side is built.
void ShowCameraEffect() {
  engine::Component* effects = nullptr;
  // The callback answers true until a match is found; walking on past it would overwrite the match
  // with null.
  engine::ForEachObject([&](engine::GameObject& g) {
    effects = g.GetComponentByClassName("CamEffects");
    return effects == nullptr;
  });
  if (effects) effects->CallOperation("ShowEffect");
}
}  // namespace

IRON_CLASS(DamageManager) {
  c.Op("ApplyDamage", static_cast<void (DamageManager::*)(int32_t)>(&DamageManager::ApplyDamage));
  c.Op("Dead", &DamageManager::Dead);
  c.Op("blod", &DamageManager::blod);
  c.Field("Effect", &DamageManager::Effect);
  c.Field("particleEffects", &DamageManager::particleEffects);
  c.Field("HP", &DamageManager::HP);
  c.Field("objPool", &DamageManager::objPool);
  c.Field("LatestHit", &DamageManager::LatestHit);
  c.Field("posOffset", &DamageManager::posOffset);
  c.Field("dead", &DamageManager::dead);
}

void DamageManager::Awake() { objPool = GetComponent<packages::weapons::ObjectPool>(); }

void DamageManager::ApplyDamage(const packages::weapons::DamageRecord& record) {
  // At exactly 0 a hit still gets through and reaches Dead again, where the dead flag stops it.
  if (HP < 0) return;
  TakeDamage(record.amount);
  // Stored before Dead, so code run by the death can already read who dealt the blow.
  LatestHit = record.owner;
  if (HP <= 0) Dead();
}

void DamageManager::ApplyDamage(int32_t amount) {
  if (HP < 0) return;
  TakeDamage(amount);
  if (HP <= 0) Dead();
}

void DamageManager::TakeDamage(int32_t amount) {
  // Wide arithmetic: a huge hit (or a negative one) pins HP at the limits instead of wrapping.
  const int64_t left = static_cast<int64_t>(HP) - amount;
  // With HP 100, an amount of -2147483648 leaves 2147483748, which is stored as 2147483647.
  HP = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

void DamageManager::blod() {}

void DamageManager::Dead() {
  if (dead) return;
  // Set before the other steps so that a hit landing while they run cannot start a second death.
  dead = true;
  engine::Ref<DamageManager> self(this);

  ScoreOrFail();
  if (!self) return;

  SpawnEffects(transform().position(), transform().rotation());
  if (!self) return;

  // An object with a pool goes back to it whatever its tag; the tag decides only when there is
  // none.
  if (packages::weapons::ObjectPool* pool = objPool.Get()) {
    pool->ReturnToPool();
  } else if (CompareTag("Player")) {
    // A lost form stays in the scene, hidden: the results dialogs still talk to it.
    gameObject().SetActive(false);
  } else {
    engine::Destroy(gameObject());
  }
  if (!self) return;
  gameObject().SendMessage("OnDead");
}

void DamageManager::ScoreOrFail() {
  const bool enemy = CompareTag("Enemy");
  const bool player = !enemy && CompareTag("Player");
  if (!enemy && !player) return;
  GamePlayController* level = GamePlayController::instance.Get();
  if (!level) {
    engine::log::Warning("DamageManager on '", gameObject().name(), "': no GamePlayController in the scene");
    return;
  }
  engine::Ref<GamePlayController> levelRef(level);
  if (enemy) {
    level->currentScore = engine::SaturatingAdd(level->currentScore, kKillScore);
    level->UpdateText();
    // UpdateText may open the success dialog, so the level is checked again before further use.
    if (!levelRef) return;
    level->DestroySoundEffects();
    ShowCameraEffect();
    return;
  }
  level->DestroySoundEffects();
  if (GameDialogs* dialogs = level->gameDialogsScript.Get())
    dialogs->Dia_Failed(FailCause::FormDestroyed);
  else
    engine::log::Warning("DamageManager on '", gameObject().name(), "': the level has no GameDialogs");
}

void DamageManager::SpawnEffects(engine::Vector3 position, engine::Quaternion rotation) {
  if (Effect.IsSet()) {
    packages::weapons::PoolManager* pools = packages::weapons::PoolManager::instance.Get();
    if (pools && pools->IsPooled(Effect))
      pools->Spawn(Effect, position, rotation);
    else
      engine::Instantiate(Effect, position, rotation);
  }
  if (!particleEffects.empty()) {
    // pick is used unchecked as an index, which relies on Range leaving out its upper bound.
    const int pick = engine::Random::Range(0, static_cast<int>(particleEffects.size()));
    engine::Instantiate(particleEffects[pick], position + posOffset, rotation);
  }
}

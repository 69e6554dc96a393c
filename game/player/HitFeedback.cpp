#include "game/player/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"

IRON_CLASS(HitFeedback) {
  c.Field("stopScale", &HitFeedback::stopScale);
  c.Field("stopSeconds", &HitFeedback::stopSeconds);
  c.Field("flashSeconds", &HitFeedback::flashSeconds);
  c.Field("shake", &HitFeedback::shake);
  c.Field("shakeSeconds", &HitFeedback::shakeSeconds);
  c.Field("hits", &HitFeedback::hits_);
}

void HitFeedback::Start() {
  // Every scoring enemy of the scene, the sleeping groups too: the level wakes them later.
  for (DamageManager* dm : engine::FindObjectsOfType<DamageManager>(true))
    if (dm->CompareTag("Enemy")) watched_.push_back({dm, dm->HP, dm->HP, false});
  flash_ = engine::Material::Create("Standard", "HitFlash");
  flash_->SetColor({1, 1, 1, 1});
}

void HitFeedback::Update() {
  const float real = engine::Time::unscaledDeltaTime();
  if (stopLeft_ > 0 && (stopLeft_ -= real) <= 0) EndHitStop();
  if (flashLeft_ > 0 && (flashLeft_ -= real) <= 0) EndFlash();
  for (Watched& w : watched_) {
    DamageManager* dm = w.enemy.Get();
    if (!dm) continue;
    // The level scales hit points up as it starts; the most ever held is the full bar.
    if (!w.hit) w.maxHp = std::max(w.maxHp, dm->HP);
    if (dm->HP < w.lastHp) {
      w.hit = true;
      OnHit(*dm);
    }
    w.lastHp = dm->HP;
  }
}

void HitFeedback::OnHit(DamageManager& enemy) {
  ++hits_;
  // Only a level in play stops for a hit: not one held by a dialog or won by this very blow.
  if (stopLeft_ <= 0 && engine::Time::timeScale() == 1 && !TimeController::isGamePaused) {
    engine::Time::SetTimeScale(stopScale);
    stopLeft_ = stopSeconds;
  }
  shakeLeft_ = shakeSeconds;
  EndFlash();
  for (engine::Renderer* r : enemy.gameObject().GetComponentsInChildren<engine::Renderer>()) {
    flashed_.push_back({r, r->sharedMaterials()});
    std::vector<engine::MaterialPtr> white(std::max<size_t>(1, r->sharedMaterials().size()), flash_);
    r->SetSharedMaterials(white);
  }
  flashLeft_ = flashSeconds;
}

void HitFeedback::EndHitStop() {
  stopLeft_ = 0;
  // Whoever changed the time scale meanwhile (the pause, the results) keeps theirs.
  if (engine::Time::timeScale() == stopScale) engine::Time::SetTimeScale(1);
}

void HitFeedback::EndFlash() {
  for (Flashed& f : flashed_)
    if (engine::Renderer* r = f.renderer.Get()) r->SetSharedMaterials(f.materials);
  flashed_.clear();
  flashLeft_ = 0;
}

void HitFeedback::LateUpdate() {
  if (shakeLeft_ <= 0) return;
  shakeLeft_ -= engine::Time::unscaledDeltaTime();
  const GamePlayController* level = GamePlayController::instance.Get();
  if (!level) return;
  // The view of the form in play: its camera is the one drawn over the overview.
  const engine::GameObject* form = level->currentPlayer.Get();
  for (size_t i = 0; i < level->players.size() && i < level->playerCams.size(); ++i) {
    if (level->players[i].Get() != form) continue;
    if (engine::GameObject* cam = level->playerCams[i].Get()) {
      const float k = shake * std::max(0.0f, shakeLeft_) / std::max(shakeSeconds, 1e-3f);
      // A wobble rather than noise, so the game's random numbers stay the game's.
      const float t = shakeLeft_ * 60;
      cam->transform().SetPosition(cam->transform().position() + engine::Vector3(k * std::sin(t * 1.7f), k * std::cos(t * 1.3f), 0));
    }
  }
}

void HitFeedback::OnDisable() {
  if (stopLeft_ > 0) EndHitStop();
  EndFlash();
}

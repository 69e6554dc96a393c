#include "game/player/HitDirection.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/level/DamageManager.h"
#include "game/level/ForGetHealth.h"
#include "game/level/GamePlayController.h"
#include "game/player/CombatOverlay.h"

IRON_CLASS(HitDirection) {
  c.Field("ahead", &HitDirection::ahead);
  c.Field("behind", &HitDirection::behind);
  c.Field("left", &HitDirection::left);
  c.Field("right", &HitDirection::right);
  c.Field("seconds", &HitDirection::seconds);
}

int HitDirection::Side(engine::Vector3 at, engine::Vector3 look, engine::Vector3 from) {
  const engine::Vector3 to{from.x - at.x, 0, from.z - at.z};
  look.y = 0;
  if (engine::math::Magnitude(to) < 1e-4f || engine::math::Magnitude(look) < 1e-4f) return 0;
  // Clockwise from the look, seen from above (x right, z forward): a right turn is positive.
  float angle = (std::atan2(to.x, to.z) - std::atan2(look.x, look.z)) * engine::math::kRad2Deg;
  while (angle < -180) angle += 360;
  while (angle >= 180) angle -= 360;
  if (std::fabs(angle) <= 45) return 0;
  if (std::fabs(angle) >= 135) return 2;
  return angle > 0 ? 1 : 3;
}

engine::GameObject* HitDirection::Glow(int side) const {
  switch (side) {
    case 0: return ahead.Get();
    case 1: return right.Get();
    case 2: return behind.Get();
    default: return left.Get();
  }
}

void HitDirection::Update() {
  const GamePlayController* level = GamePlayController::instance.Get();
  const engine::GameObject* form = level ? level->currentPlayer.Get() : nullptr;
  const ForGetHealth* health = form ? form->GetComponent<ForGetHealth>() : nullptr;
  DamageManager* dm = health ? health->dm.Get() : nullptr;
  if (dm != watched_.Get()) {
    // A new form: its hit points so far are no hit.
    watched_ = dm;
    lastHp_ = dm ? dm->HP : 0;
  }
  if (dm && dm->HP < lastHp_ && form->activeInHierarchy()) {
    const engine::GameObject* shooter = dm->LatestHit.Get();
    const engine::Camera* camera = CombatOverlay::ViewCamera();
    if (shooter && shooter != form && camera) {
      const int side = Side(form->transform().position(), camera->transform().forward(), shooter->transform().position());
      left_[static_cast<size_t>(side)] = seconds;
    }
  }
  if (dm) lastHp_ = dm->HP;
  // In real time: a hit-stop or the pause's time scale does not hold a glow on the screen.
  const float dt = engine::Time::unscaledDeltaTime();
  for (int side = 0; side < 4; ++side) {
    float& t = left_[static_cast<size_t>(side)];
    if (engine::Time::timeScale() <= 0) t = 0;
    t = std::max(0.0f, t - dt);
    if (engine::GameObject* g = Glow(side); g && g->activeSelf() != (t > 0)) g->SetActive(t > 0);
  }
}

void HitDirection::OnDisable() {
  left_.fill(0);
  for (int side = 0; side < 4; ++side)
    if (engine::GameObject* g = Glow(side)) g->SetActive(false);
}

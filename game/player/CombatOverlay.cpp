#include "game/player/CombatOverlay.h"

#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"

IRON_CLASS(CombatOverlay) {
  c.Field("aim", &CombatOverlay::aim);
  c.Field("feedback", &CombatOverlay::feedback);
  c.Field("marker", &CombatOverlay::marker);
  c.Field("height", &CombatOverlay::height);
}

engine::Camera* CombatOverlay::ViewCamera() {
  // The form's own camera draws over the overview; the deepest enabled one that fills the screen
  // is what the player sees (the minimap's top-down camera draws into its corner).
  engine::Camera* best = nullptr;
  for (engine::Camera* c : engine::Camera::allCameras())
    if (c->isActiveAndEnabled() && !c->orthographic && c->rect.z > 0.99f && c->rect.w > 0.99f &&
        (!best || c->depth > best->depth))
      best = c;
  return best;
}

bool CombatOverlay::OnCanvas(const engine::Camera& camera, engine::Vector3 world, engine::Vector2& out) const {
  const engine::Vector3 p = camera.WorldToScreenPoint(world);
  if (!(p.z > 0.1f)) return false;
  const engine::Screen& s = engine::Screen::Current();
  const engine::Vector2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
  float scale = 1;
  if (const auto* canvas = GetComponent<engine::Canvas>()) scale = canvas->ScaleFactorFor(size);
  if (!(scale > 0)) return false;
  out = {p.x / scale, p.y / scale};
  return true;
}

void CombatOverlay::Put(engine::RectTransform& r, engine::Vector2 at) {
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = at;
  r.gameObject().SetActive(true);
}

void CombatOverlay::LateUpdate() {
  const engine::Camera* camera = ViewCamera();
  const GamePlayController* level = GamePlayController::instance.Get();
  const engine::GameObject* form = level ? level->currentPlayer.Get() : nullptr;
  const AttackAim* lock = aim.Get();
  const bool onFoot = lock && form == &lock->gameObject() && lock->isActiveAndEnabled();

  if (engine::RectTransform* m = marker.Get()) {
    engine::Vector2 at;
    const engine::GameObject* target = onFoot ? lock->target() : nullptr;
    if (camera && target && OnCanvas(*camera, target->transform().position() + engine::Vector3(0, height * 0.5f, 0), at))
      Put(*m, at);
    else
      m->gameObject().SetActive(false);
  }

  size_t used = 0;
  if (const HitFeedback* fb = feedback.Get(); fb && camera) {
    for (const HitFeedback::Watched& w : fb->watched()) {
      if (used >= bars.size()) break;
      const DamageManager* dm = w.enemy.Get();
      if (!w.hit || !dm || dm->HP <= 0 || !dm->gameObject().activeInHierarchy() || w.maxHp <= 0) continue;
      engine::RectTransform* bar = bars[used].Get();
      engine::Vector2 at;
      if (!bar || !OnCanvas(*camera, dm->transform().position() + engine::Vector3(0, height + 0.6f, 0), at)) continue;
      Put(*bar, at);
      if (engine::Transform* fill = bar->transform().Find("Fill"))
        if (auto* image = fill->gameObject().GetComponent<engine::Image>())
          image->SetFillAmount(static_cast<float>(dm->HP) / static_cast<float>(w.maxHp));
      ++used;
    }
  }
  for (size_t i = used; i < bars.size(); ++i)
    if (engine::RectTransform* bar = bars[i].Get()) bar->gameObject().SetActive(false);
}

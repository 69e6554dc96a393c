/*
 * ShowEffect draws a template and an anchor for the first pool and spawns there, then has SpawnOn
 * do the same for the second pool on the other anchor. The fields n, p and obj are overwritten as
 * it goes, so they describe recent spawns and carry no state that a later call depends on.
 */
#include "game/player/CamEffects.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"

IRON_CLASS(CamEffects) {
  c.Op("ShowEffect", &CamEffects::ShowEffect);
  c.Field("showAtStart", &CamEffects::showAtStart);
  c.Field("effects", &CamEffects::effects);
  c.Field("positions", &CamEffects::positions);
  c.Field("effects2", &CamEffects::effects2);
  c.Field("n", &CamEffects::n);
  c.Field("p", &CamEffects::p);
  c.Field("obj", &CamEffects::obj);
}

void CamEffects::Start() {
  if (showAtStart) ShowEffect();
}

engine::GameObject* CamEffects::SpawnOn(const std::vector<engine::TemplateRef>& pool, int anchor) {
  // The cast turns a negative anchor into a huge number, so this one comparison rejects both ends
  // of the range.
  engine::Transform* at = static_cast<size_t>(anchor) < positions.size() ? positions[anchor].Get() : nullptr;
  if (!at) {
    engine::log::Warning("CamEffects on '", gameObject().name(), "': positions[", anchor, "] is not set");
    return nullptr;
  }
  if (pool.empty()) return nullptr;
  // The upper bound is exclusive: a pool of three gives 0, 1 or 2. The empty pool has to be turned
  // away first, as no index would be valid.
  n = engine::Random::Range(0, static_cast<int>(pool.size()));
  return engine::Instantiate(pool[static_cast<size_t>(n)], at->position(), at->rotation(), at);
}

void CamEffects::ShowEffect() {
  if (effects.empty() && effects2.empty()) {
    engine::log::Warning("CamEffects on '", gameObject().name(), "': no effects to show");
    return;
  }
  // The first pool's anchor is drawn first, as the pick of its template would be; the second
  // pool always takes the other anchor.
  const int count = static_cast<int>(effects.size());
  n = count > 0 ? engine::Random::Range(0, count) : 0;
  p = engine::Random::Range(0, 2);
  engine::Transform* first = static_cast<size_t>(p) < positions.size() ? positions[p].Get() : nullptr;
  // An empty first pool is passed over without a warning, since the second pool may still have
  // something to show; n is then 0 and is not used as an index.
  if (first && count > 0)
    obj = engine::Instantiate(effects[static_cast<size_t>(n)], first->position(), first->rotation(), first);
  else if (!first)
    engine::log::Warning("CamEffects on '", gameObject().name(), "': positions[", p, "] is not set");
  // A p of 0 sends the second effect to anchor 1, and a p of 1 to anchor 0. When nothing is
  // spawned here, obj keeps its earlier value.
  if (engine::GameObject* second = SpawnOn(effects2, p == 0 ? 1 : 0)) obj = second;
}

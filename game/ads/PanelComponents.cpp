/*
 * Three independent components that act from an engine callback; they share no state and log an
 * unset panel reference instead of failing on it.
 */
#include "game/ads/PanelComponents.h"

#include "engine/log/Log.h"
#include "game/ads/ADManager.h"

IRON_CLASS(panelad) {}

IRON_CLASS(oncro) {
  c.Op("asap", &oncro::asap);
  c.Field("Cross", &oncro::Cross);
}

IRON_CLASS(re) {
  c.Field("aa", &re::aa);
  c.Field("bb", &re::bb);
}

void panelad::OnEnable() {
  // With no manager alive the request is dropped without a log line.
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}

void oncro::Start() { Invoke("asap", 8); }

void oncro::asap() {
  if (engine::GameObject* cross = Cross.Get()) cross->SetActive(true);
  else engine::log::Warning("oncro on '", gameObject().name(), "': no Cross to show");
}

void re::Start() {
  // Each target is checked by itself, so a missing `aa` still lets `bb` appear.
  for (const auto& target : {aa, bb}) {
    if (engine::GameObject* g = target.Get()) g->SetActive(true);
    else engine::log::Warning("re on '", gameObject().name(), "': a panel to show is missing");
  }
}

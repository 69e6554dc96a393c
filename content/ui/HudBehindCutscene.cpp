#include "content/ui/HudBehindCutscene.h"

namespace content {

IRON_CLASS(HudBehindCutscene) {
  c.Field("canvas", &HudBehindCutscene::canvas);
  c.Field("cutscene", &HudBehindCutscene::cutscene);
}

bool HudBehindCutscene::hidden() const {
  const engine::GameObject* shots = cutscene.Get();
  if (!shots || !shots->activeInHierarchy()) return false;
  for (const auto& d : dialogs)
    if (const engine::GameObject* g = d.Get(); g && g->activeInHierarchy()) return false;
  return true;
}

// After every frame step, so a frame never draws the HUD over a shot that began in it.
void HudBehindCutscene::LateUpdate() {
  if (engine::Canvas* c = canvas.Get()) {
    const bool show = !hidden();
    if (c->enabled() != show) c->SetEnabled(show);
  }
}

void HudBehindCutscene::OnDisable() {
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
}

}  // namespace content

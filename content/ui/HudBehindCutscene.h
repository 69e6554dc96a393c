// Keeps the play HUD off the screen while a cut scene plays: its canvas is neither drawn nor
// touched then, though everything on it goes on running (the controller still shows and hides
// its groups as it always does). A dialog that opens meanwhile (the pause, a result) brings the
// canvas back, since the dialogs live on it.
//   canvas    the HUD's canvas
//   cutscene  the cut scene; the HUD is hidden while it is active
//   dialogs   groups on the canvas that show it whenever one of them is up
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace content {

class HudBehindCutscene : public engine::Component {
  IRON_COMPONENT(HudBehindCutscene, engine::Component)

 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> cutscene;
  std::vector<engine::Ref<engine::GameObject>> dialogs;

  bool hidden() const;
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace content

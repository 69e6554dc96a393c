// Puts the minimap camera's picture inside the minimap panel. The UI has no render targets, so the
// camera on this object draws straight into the panel's part of the screen (under the panel's
// frame, which the canvas draws on top), and only while the panel is shown: the game hides the
// minimap by scaling its rectangle to 0, which switches this camera off too.
//   map    the minimap canvas whose panel the picture fills
//   inset  canvas units kept clear inside the panel's edge, for its frame
#pragma once

#include "engine/core/Component.h"
#include "packages/minimap/MinimapCanvas.h"

namespace content {

class MinimapViewport : public engine::Component {
  IRON_COMPONENT(MinimapViewport, engine::Component)

 public:
  engine::Ref<packages::minimap::MinimapCanvas> map;
  float inset = 4;

  void LateUpdate() override;
};

}  // namespace content

// Keeps the overview camera on its object from drawing the scene while a camera of higher depth
// that clears the whole screen paints over it anyway (a form's chase camera, a cut scene's shot):
// drawing a picture nobody sees would halve the frame rate. The camera stays enabled (it is the
// main camera components ask for); only its culling mask is emptied, and it is given back as soon
// as no such camera is on, as when the results hide the player.
#pragma once

#include "engine/core/Component.h"

namespace content {

class OverviewCamera : public engine::Component {
  IRON_COMPONENT(OverviewCamera, engine::Component)

 public:
  void LateUpdate() override;

 private:
  bool covered_ = false;
  int authoredMask_ = ~0;
};

}  // namespace content

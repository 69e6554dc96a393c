// The overview camera of the gameplay scene. While a camera of higher depth that clears the whole
// screen is on (a form's chase camera, a cut scene's shot) the renderer skips this one, as it
// would draw a picture nobody sees; it stays enabled, since it is the main camera components ask
// for. `covered` shows whether that is the case now, for the console and the inspector.
#pragma once

#include "engine/core/Component.h"

namespace content {

class OverviewCamera : public engine::Component {
  IRON_COMPONENT(OverviewCamera, engine::Component)

 public:
  void LateUpdate() override;
  bool covered() const { return covered_; }

 private:
  bool covered_ = false;
};

}  // namespace content

// A roll spring for a body that cannot stand on its own (the motorbike): every physics step the
// body's spin about its heading is replaced by one that turns its up back towards the world's up.
// Steering and pitching are left alone.
//   strength  how fast a lean is taken out (1/s)
#pragma once

#include "engine/core/Component.h"

namespace packages::driving {

class KeepUpright : public engine::Component {
  IRON_COMPONENT(KeepUpright, engine::Component)

 public:
  float strength = 8;

  void FixedUpdate() override;
};

}  // namespace packages::driving

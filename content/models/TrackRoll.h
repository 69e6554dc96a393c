// Turns wheel bones as far as their object has travelled along its own forward axis, for bodies
// moved by something other than wheel physics (a tank on its patrol path).
//   wheels  the bones that spin about their x axis
//   radius  metres, of the wheels
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace content {

class TrackRoll : public engine::Component {
  IRON_COMPONENT(TrackRoll, engine::Component)

 public:
  std::vector<engine::Ref<engine::Transform>> wheels;
  float radius = 0.3f;

  void Start() override;
  void LateUpdate() override;

  float spinDegrees() const { return spin_; }

 private:
  engine::Vector3 last_{0, 0, 0};
  float spin_ = 0;
};

}  // namespace content

// Puts a level's closing shots where the player's form stood: while its object (the results'
// victory or failure banner) shows, `stage` stands at the current form's place, facing its way.
//   stage  the closing shots' object: the posing robot, its cameras and effects
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

class ClosingStage : public engine::Component {
  IRON_COMPONENT(ClosingStage, engine::Component)

 public:
  engine::Ref<engine::GameObject> stage;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace content

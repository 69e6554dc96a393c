// The transformation object of the gameplay scene: four models made of the forms' own parts (0
// robot to bike, 1 robot to car, 2 bike to robot, 3 car to robot), each folding one body into the
// other on its state machine, and the spark and smoke effect of the change.
#pragma once

#include "content/models/Materials.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "packages/driving/BikeController.h"

namespace content {

// On each model: when the handler shows the model a second time half-way through the change, its
// state machine picks up at the change's time instead of starting the fold over.
class TransformationClock : public engine::Component {
  IRON_COMPONENT(TransformationClock, engine::Component)

 public:
  void OnEnable() override;
};

// Builds the models and the effect under `root` and gives it its TransformationHandler. `bike`
// turns the bike model's back tyre during the change back.
void BuildTransformation(engine::GameObject& root, const Palette& palette,
                         packages::driving::BikeController* bike);

}  // namespace content

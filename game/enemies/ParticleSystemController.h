// Clears away a one-shot effect object once its particles have died out (children included).
//   checkFrequency  seconds between checks
//   OnlyDeactivate  deactivate the object instead of destroying it
#pragma once

#include "engine/core/Component.h"
#include "engine/time/Sequence.h"

class ParticleSystemController : public engine::Component {
  IRON_COMPONENT(ParticleSystemController, engine::Component)

 public:
  float checkFrequency = 0.5f;
  bool OnlyDeactivate = false;

  void OnEnable() override;
  engine::Sequence CheckIfAlive();
};

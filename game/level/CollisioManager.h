// Sparks where its object scrapes along something: while a collision lasts, the sparks object is
// moved to the first contact point, turned to face out of the surface, and switched on (it switches
// itself off again).
//   sparks  the one sparks object, reused for every contact
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CollisioManager : public engine::Component {
  IRON_COMPONENT(CollisioManager, engine::Component)

 public:
  engine::Ref<engine::GameObject> sparks;

  void Awake() override;
  void OnCollisionStay(const engine::Collision& collision) override;
};

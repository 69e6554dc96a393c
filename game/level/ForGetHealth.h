// Sits on each player form and names that form's damage component, which is how the level
// controller finds the current form's hit points. Collecting health and money pickups comes with
// the pickups themselves.
//   dm  the damage component of this form
#pragma once

#include "engine/core/Component.h"
#include "game/level/DamageManager.h"

class ForGetHealth : public engine::Component {
  IRON_COMPONENT(ForGetHealth, engine::Component)

 public:
  engine::Ref<DamageManager> dm;
};

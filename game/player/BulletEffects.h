// Picks the projectile of the launcher on its object from a list of variants by a progress key
// that moves on one step each time the gameplay scene is left, so the gun fires the next variant
// in the next level played.
//   bullets   projectile templates; the launcher fires entry k, k being the key's value
//   prefName  the progress key holding k
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

class BulletEffects : public engine::Component {
  IRON_COMPONENT(BulletEffects, engine::Component)

 public:
  std::vector<engine::TemplateRef> bullets;
  std::string prefName;

  void Start() override;
};

// Spawns a pair of effects at two anchor points each time an enemy is destroyed: one from each
// pool, on opposite anchors, the first pool's anchor chosen at random.
//   showAtStart  spawn one pair when it first runs
//   effects      the first pool of effect templates
//   positions    anchor points; entries 0 and 1 are used
//   effects2     the second pool
//   n            the last random template index
//   p            the anchor (0 or 1) the first pool's effect went to
//   obj          the effect spawned last
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class CamEffects : public engine::Component {
  IRON_COMPONENT(CamEffects, engine::Component)

 public:
  bool showAtStart = false;
  std::vector<engine::TemplateRef> effects;
  std::vector<engine::Ref<engine::Transform>> positions;
  std::vector<engine::TemplateRef> effects2;
  int32_t n = 0;
  int32_t p = 0;
  engine::Ref<engine::GameObject> obj;

  void Start() override;
  void ShowEffect();

 private:
  engine::GameObject* SpawnOn(const std::vector<engine::TemplateRef>& pool, int anchor);
};

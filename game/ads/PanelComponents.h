// Small components of the advert and offer panels.
//   panelad  asks for a full-screen advert each time its object is enabled
//   oncro    shows its close cross `Cross` 8 seconds after it first runs
//   re       shows `aa` and `bb` when it first runs
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class panelad : public engine::Component {
  IRON_COMPONENT(panelad, engine::Component)

 public:
  void OnEnable() override;
};

class oncro : public engine::Component {
  IRON_COMPONENT(oncro, engine::Component)

 public:
  engine::Ref<engine::GameObject> Cross;

  void Start() override;
  void asap();
};

class re : public engine::Component {
  IRON_COMPONENT(re, engine::Component)

 public:
  engine::Ref<engine::GameObject> aa;
  engine::Ref<engine::GameObject> bb;

  void Start() override;
};

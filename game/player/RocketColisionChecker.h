// Carried by rockets: a traffic car that a rocket hits vanishes, an explosion goes off where it
// was, and a wreck of it flies apart, each piece on its own, the pieces gone 2 s later.
//   bulletCarExplosion  spawned where the car was hit
//   dummyCar            the wreck: a hierarchy of car pieces
//   bulletImpactFX      not used here
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

class RocketColisionChecker : public engine::Component {
  IRON_COMPONENT(RocketColisionChecker, engine::Component)

 public:
  static constexpr float kPieceLife = 2;

  engine::TemplateRef bulletCarExplosion;
  engine::TemplateRef dummyCar;
  engine::TemplateRef bulletImpactFX;

  void OnCollisionEnter(const engine::Collision& collision) override;
  // The rocket blew up on something before its body touched it.
  void OnRocketHit();
  // The same wreck with stronger throws, for any car (no tag test).
  void show_damgaecar(engine::GameObject& colinfo);

 private:
  void Check(engine::GameObject* other);
  void Wreck(engine::GameObject& car, float sideways, float up);
};

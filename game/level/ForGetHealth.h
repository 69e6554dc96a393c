// Sits on each player form: collects the health and money pickups the form runs into, and names
// the form's damage component, which is how the level controller finds its hit points.
//   dm                the damage component of this form
//   powerUpParticles  played on every pickup
//   healthPickUpText  shown when health is picked up (it hides itself)
//   moneyPickUpText   shown when money is picked up (it hides itself)
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/DamageManager.h"

class ForGetHealth : public engine::Component {
  IRON_COMPONENT(ForGetHealth, engine::Component)

 public:
  static constexpr int32_t kHealthGain = 10;
  static constexpr int32_t kHealthCap = 100;
  static constexpr int32_t kMoneyGain = 100;

  engine::Ref<DamageManager> dm;
  std::vector<engine::Ref<engine::ParticleSystem>> powerUpParticles;
  engine::Ref<engine::GameObject> healthPickUpText;
  engine::Ref<engine::GameObject> moneyPickUpText;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Collect(engine::GameObject& pickup);
  void Celebrate(const engine::Ref<engine::GameObject>& text, const char* field, bool& warned);
  bool warnedDm_ = false, warnedHealthText_ = false, warnedMoneyText_ = false;
};

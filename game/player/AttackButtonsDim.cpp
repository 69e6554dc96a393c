/*
 * Swaps the buttons' normal colours for busyColor and back as inAttack changes. Set ignores a
 * repeated state, since saving again while dimmed would record busyColor as normal.
 */
#include "game/player/AttackButtonsDim.h"

IRON_CLASS(AttackButtonsDim) {
  c.Field("attacks", &AttackButtonsDim::attacks);
  c.Field("dimmed", &AttackButtonsDim::dimmed_);
}

void AttackButtonsDim::Set(bool dim) {
  if (dim == dimmed_) return;
  if (dim) {
    normal_.clear();
    for (const auto& b : buttons) {
      engine::Selectable* s = b.Get();
      // Empty entries store white so that both lists keep matching indices.
      normal_.push_back(s ? s->normalColor : engine::Color::White);
      if (s) s->normalColor = busyColor;
    }
  } else {
    for (size_t i = 0; i < buttons.size() && i < normal_.size(); ++i)
      if (engine::Selectable* s = buttons[i].Get()) s->normalColor = normal_[i];
  }
  dimmed_ = dim;
}

void AttackButtonsDim::Update() {
  const RoboEffectsController* a = attacks.Get();
  Set(a && a->inAttack);
}

void AttackButtonsDim::OnDisable() { Set(false); }

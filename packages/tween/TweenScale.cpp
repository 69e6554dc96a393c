#include "packages/tween/TweenScale.h"

#include <cmath>

#include "engine/core/GameObject.h"  // GetComponent<T>'s definition
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace packages::tween {

IRON_CLASS(TweenScale) {
  c.Field("from", &TweenScale::from);
  c.Field("to", &TweenScale::to);
  c.Field("duration", &TweenScale::duration);
  c.Field("ignoreTimeScale", &TweenScale::ignoreTimeScale);
  c.Field("pulsing", &TweenScale::pulsing_);
}

float TweenScale::FactorAt(float elapsed) const {
  if (!(duration > 0)) return to;
  // Eased ping-pong: 0 at `from`, 1 at `to`, with a soft turn at both ends.
  const float phase = engine::math::PingPong(elapsed / duration, 1.0f);
  const float eased = 0.5f - 0.5f * std::cos(phase * 3.14159265f);
  return engine::math::LerpUnclamped(from, to, eased);
}

engine::Vector3 TweenScale::ReadScale() const {
  if (auto* rect = GetComponent<engine::RectTransform>()) return rect->localScale();
  return transform().localScale();
}

void TweenScale::WriteScale(engine::Vector3 scale) {
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetLocalScale(scale);
  else
    transform().SetLocalScale(scale);
}

void TweenScale::OnEnable() {
  // Re-enabling while a pulse is already under way (disable and enable in one handler) must not
  // take the swollen scale as the new resting one.
  if (!pulsing_) resting_ = ReadScale();
  pulsing_ = true;
  elapsed_ = 0;
  WriteScale(resting_ * FactorAt(0));
}

void TweenScale::Update() {
  elapsed_ += ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  // Keep the clock small so float precision never flattens a pulse on a screen left open for hours.
  if (duration > 0) elapsed_ = std::fmod(elapsed_, 2 * duration);
  WriteScale(resting_ * FactorAt(elapsed_));
}

void TweenScale::OnDisable() {
  if (!pulsing_) return;
  pulsing_ = false;
  WriteScale(resting_);
}

}  // namespace packages::tween

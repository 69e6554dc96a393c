// A pulsing highlight: while enabled, the object's scale swings between `from` and `to` times its
// resting scale and back, and returns to the resting scale when disabled. Menus mark the chosen
// button with it; it runs on the unscaled clock by default so it still pulses while a dialog has
// stopped the game.
//   from, to         scale factors of the two ends of the swing (1 and 1.12)
//   duration         seconds from `from` to `to`; a full pulse takes twice as long. 0 or less
//                    holds the scale at `to`
//   ignoreTimeScale  pulse on the unscaled clock (true) or on game time
//   pulsing          (read only) the pulse is on: enabled on an active object
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace packages::tween {

class TweenScale : public engine::Component {
  IRON_COMPONENT(TweenScale, engine::Component)

 public:
  float from = 1;
  float to = 1.12f;
  float duration = 0.45f;
  bool ignoreTimeScale = true;

  // The factor the resting scale is multiplied by at `elapsed` seconds into the pulse.
  float FactorAt(float elapsed) const;
  // The scale the object rests at (what it had when the pulse started).
  engine::Vector3 restingScale() const { return resting_; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Vector3 ReadScale() const;
  void WriteScale(engine::Vector3 scale);

  engine::Vector3 resting_{1, 1, 1};
  float elapsed_ = 0;
  bool pulsing_ = false;
};

}  // namespace packages::tween

#include "packages/charcontroller/PoseInterpolator.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace packages::charcontroller {

IRON_CLASS(PoseInterpolator) { c.Field("snapDistance", &PoseInterpolator::snapDistance); }

void PoseInterpolator::Reset() {
  previous_ = current_ = transform().position();
  previousRotation_ = currentRotation_ = transform().rotation();
  simulated_ = engine::Time::time();
}

void PoseInterpolator::Start() {
  if (engine::Transform* v = visual.Get()) {
    restLocalPosition_ = v->localPosition();
    restLocalRotation_ = v->localRotation();
  }
  Reset();
  started_ = true;
}

// Shown again after a while away (a form switch): nothing to smooth from.
void PoseInterpolator::OnEnable() {
  if (started_) Reset();
}

void PoseInterpolator::FixedUpdate() {
  if (!started_) return;
  // Runs before the step: what the transform holds now is where the previous step left it.
  previous_ = current_;
  previousRotation_ = currentRotation_;
  current_ = transform().position();
  currentRotation_ = transform().rotation();
  simulated_ += engine::Time::fixedDeltaTime();
}

void PoseInterpolator::LateUpdate() {
  engine::Transform* v = visual.Get();
  if (!v || !started_) return;
  const engine::Vector3 now = transform().position();
  const engine::Quaternion nowRotation = transform().rotation();
  // The last step's result is the transform itself; the one before it is `current_`.
  if (engine::math::Distance(current_, now) > snapDistance) Reset();
  const float step = engine::Time::fixedDeltaTime();
  // Clocks drift by at most a step (time scale changes, capped frames): keep them in range.
  const double now_t = engine::Time::time();
  simulated_ = std::clamp(simulated_, now_t - step, now_t);
  const float alpha = step > 0 ? engine::math::Clamp01(static_cast<float>((now_t - simulated_) / step)) : 1;
  const engine::Vector3 drawn = engine::math::Lerp(current_, now, alpha);
  const engine::Quaternion drawnRotation = engine::math::Lerp(currentRotation_, nowRotation, alpha);
  // Posed in the body's space so that the rest of the hierarchy keeps its authored offsets.
  const engine::Quaternion inverse = engine::math::Inverse(nowRotation);
  v->SetLocalRotation(inverse * drawnRotation * restLocalRotation_);
  v->SetLocalPosition(inverse * (drawn - now) + restLocalPosition_);
}

}  // namespace packages::charcontroller

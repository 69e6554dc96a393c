#include "packages/motion/PoseInterpolator.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace packages::motion {

IRON_CLASS(PoseInterpolator) {
  c.Field("snapDistance", &PoseInterpolator::snapDistance);
  c.Field("drawnLag", &PoseInterpolator::drawnLag);
}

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

bool PoseInterpolator::Snapped() const {
  return !started_ || engine::math::Distance(current_, transform().position()) > snapDistance;
}

float PoseInterpolator::Alpha() const {
  const float step = engine::Time::fixedDeltaTime();
  if (!(step > 0)) return 1;
  // Clocks drift by at most a step (time scale changes, capped frames): keep them in range.
  const double now = engine::Time::time();
  const double simulated = std::clamp(simulated_, now - step, now);
  return engine::math::Clamp01(static_cast<float>((now - simulated) / step));
}

// The last step's result is the transform itself; the one before it is `current_`.
engine::Vector3 PoseInterpolator::DrawnPosition() const {
  const engine::Vector3 now = transform().position();
  return Snapped() ? now : engine::math::Lerp(current_, now, Alpha());
}

engine::Quaternion PoseInterpolator::DrawnRotation() const {
  const engine::Quaternion now = transform().rotation();
  return Snapped() ? now : engine::math::Lerp(currentRotation_, now, Alpha());
}

void PoseInterpolator::LateUpdate() {
  engine::Transform* v = visual.Get();
  if (!v || !started_) return;
  if (Snapped()) Reset();
  const double now = engine::Time::time();
  simulated_ = std::clamp(simulated_, now - engine::Time::fixedDeltaTime(), now);
  // Someone else placed or turned the visual since our last frame (each on its own: a lean
  // writes only the turn): that is its pose now.
  if (written_ && v->localPosition() != writtenPosition_) restLocalPosition_ = v->localPosition();
  if (written_ && v->localRotation() != writtenRotation_) restLocalRotation_ = v->localRotation();
  // Posed in the body's space so that the rest of the hierarchy keeps its authored offsets.
  const engine::Quaternion inverse = engine::math::Inverse(transform().rotation());
  v->SetLocalRotation(inverse * DrawnRotation() * restLocalRotation_);
  const engine::Vector3 lag = DrawnPosition() - transform().position();
  v->SetLocalPosition(inverse * lag + restLocalPosition_);
  drawnLag = glm::length(lag);
  writtenPosition_ = v->localPosition();
  writtenRotation_ = v->localRotation();
  written_ = true;
}

}  // namespace packages::motion

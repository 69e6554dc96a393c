#include "content/models/TrackRoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace content {

IRON_CLASS(TrackRoll) {
  c.Field("radius", &TrackRoll::radius);
  c.Field("spin", &TrackRoll::spin_);
}

void TrackRoll::Start() { last_ = transform().position(); }

void TrackRoll::LateUpdate() {
  const engine::Vector3 now = transform().position();
  // Only the run along the hull rolls the wheels: turning on the spot or being pushed sideways
  // slides the tracks.
  const float run = glm::dot(now - last_, transform().forward());
  last_ = now;
  spin_ = std::fmod(spin_ + glm::degrees(run / std::max(radius, 0.01f)), 360.0f);
  for (auto& w : wheels)
    if (engine::Transform* t = w.Get()) t->SetLocalRotation(engine::math::Euler(spin_, 0, 0));
}

}  // namespace content

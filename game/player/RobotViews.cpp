/*
 * Steps through a list of camera placements: NextView advances the index, and Apply moves the eye
 * and tells the wall clip the same resting place, with Start applying the initial view.
 */
#include "game/player/RobotViews.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

IRON_CLASS(RobotViews) {
  c.Op("NextView", &RobotViews::NextView);
  c.Field("eye", &RobotViews::eye);
  c.Field("current", &RobotViews::current);
}

void RobotViews::Start() { Apply(); }

void RobotViews::NextView() {
  if (views.empty()) return;
  // Wraps round: with three views, 2 goes to (2 + 1) % 3 = 0.
  current = (current + 1) % static_cast<int32_t>(views.size());
  Apply();
}

void RobotViews::Apply() {
  if (views.empty()) return;
  if (current < 0 || current >= static_cast<int32_t>(views.size())) {
    engine::log::Warning("RobotViews on '", gameObject().name(), "': no view ", current, "; using the first");
    current = 0;
  }
  const View& v = views[static_cast<size_t>(current)];
  if (engine::Transform* e = eye.Get()) {
    e->SetLocalPosition(v.position);
    e->SetLocalRotation(engine::math::Euler(v.tilt, 0, 0));
  }
  if (auto* p = protector.Get()) p->SetCameraRest(v.position);
}

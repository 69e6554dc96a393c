/*
 * Carries the robot on show from one garage screen to the other. Open notes its index and swaps
 * the objects, Update waits for a target that has not started, and HandOver writes the index and
 * refreshes the target.
 */
#include "content/scenes/GarageScreens.h"

#include "engine/log/Log.h"
#include "game/frontend/FrontendSupport.h"

namespace content {

IRON_CLASS(GarageScreenSwitch) {
  c.Op("Open", &GarageScreenSwitch::Open);
  c.Field("from", &GarageScreenSwitch::from);
  c.Field("to", &GarageScreenSwitch::to);
}

void GarageScreenSwitch::Open() {
  frontend::Click(audioSource, clickSound);
  RobotGarage* source = from.Get();
  if (!source || !to) {
    engine::log::Warning("GarageScreenSwitch on '", gameObject().name(), "': from or to is not set");
    return;
  }
  carried_ = source->counter;
  frontend::SetAllActive(hide, false);
  frontend::SetAllActive(show, true);
  // A screen that has not started yet would put the current robot back on show in its start.
  pending_ = true;
  if (to->started()) HandOver();
}

void GarageScreenSwitch::Update() {
  if (pending_ && to && to->started()) HandOver();
}

void GarageScreenSwitch::HandOver() {
  pending_ = false;
  RobotGarage* target = to.Get();
  if (!target) return;
  // An index outside the target's range is dropped and the target keeps its own: with 4 robots, 0
  // to 3 pass.
  if (carried_ >= 0 && carried_ < target->robots()) target->counter = carried_;
  frontend::ShowCoins(target->cash);
  target->CarCheck();
}

}  // namespace content

/*
 * Switches on the level clock found through the camera's tag, then retires its own object.
 */
#include "content/scenes/ClockStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "game/level/TimeController.h"

namespace content {

IRON_CLASS(ClockStarter) {}

void ClockStarter::Start() {
  engine::GameObject* camera = engine::FindWithTag("MainCamera");
  TimeController* clock = camera ? camera->GetComponent<TimeController>() : nullptr;
  if (clock)
    clock->SetEnabled(true);
  else
    engine::log::Warning("ClockStarter on '", gameObject().name(),
                         "': no TimeController on the MainCamera object");
  // Runs whether or not a clock was found, so a missing camera or component costs one warning and
  // leaves the clock off.
  gameObject().SetActive(false);
}

}  // namespace content

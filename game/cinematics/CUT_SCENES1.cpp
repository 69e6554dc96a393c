/*
 * Plays the shots from one coroutine that Start launches by its registered name.
 */
#include "game/cinematics/CUT_SCENES1.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

IRON_CLASS(CUT_SCENES1) {
  c.Op("scene", &CUT_SCENES1::scene);
  c.Field("cameras", &CUT_SCENES1::cameras);
  c.Field("time", &CUT_SCENES1::time);
}

void CUT_SCENES1::Start() { StartCoroutine("scene"); }

engine::Sequence CUT_SCENES1::scene() {
  for (size_t i = 0; i < cameras.size(); ++i) {
    // The new shot goes on before the previous one goes off, so the two overlap and leave no gap.
    if (engine::GameObject* shot = cameras[i].Get()) shot->SetActive(true);
    if (i > 0)
      if (engine::GameObject* previous = cameras[i - 1].Get()) previous->SetActive(false);
    // Tested after the switch: with three cameras and two times, the third shot still comes on and
    // stays.
    if (i >= time.size()) {
      // A shot without a time entry is where the scene stops.
      engine::log::Warning("CUT_SCENES1 on '", gameObject().name(), "': no time for cameras[", i, "]");
      co_return;
    }
    co_await engine::WaitSeconds(time[i]);
  }
}

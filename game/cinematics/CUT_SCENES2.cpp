/*
 * Runs six fixed shots from one coroutine and then hands over to the level controller. Show makes
 * each switch and logs an unset shot, so a missing one loses its picture but keeps its time.
 */
#include "game/cinematics/CUT_SCENES2.h"

#include "engine/log/Log.h"
#include "game/level/GamePlayController.h"

IRON_CLASS(CUT_SCENES2) {
  c.Op("scene", &CUT_SCENES2::scene);
  c.Field("scene1", &CUT_SCENES2::scene1);
  c.Field("scene2", &CUT_SCENES2::scene2);
  c.Field("scene3", &CUT_SCENES2::scene3);
  c.Field("scene4", &CUT_SCENES2::scene4);
  c.Field("scene5", &CUT_SCENES2::scene5);
  c.Field("scene6", &CUT_SCENES2::scene6);
}

void CUT_SCENES2::Start() { StartCoroutine("scene"); }

void CUT_SCENES2::Show(const engine::Ref<engine::GameObject>& shot, bool shown, int number) {
  if (engine::GameObject* g = shot.Get())
    g->SetActive(shown);
  else
    engine::log::Warning("CUT_SCENES2 on '", gameObject().name(), "': scene", number, " is not set");
}

engine::Sequence CUT_SCENES2::scene() {
  // The first shot is authored active and plays on its own.
  const std::array<engine::Ref<engine::GameObject>*, 6> shots{&scene1, &scene2, &scene3,
                                                              &scene4, &scene5, &scene6};
  // scene1 is only waited for here, not switched on.
  co_await engine::WaitSeconds(kShotSeconds[0]);
  for (size_t i = 1; i < shots.size(); ++i) {
    // `shots` counts from 0 and the logged numbers from 1: at i = 1 scene1 goes off as number 1
    // and scene2 comes on as number 2.
    Show(*shots[i - 1], false, static_cast<int>(i));
    Show(*shots[i], true, static_cast<int>(i + 1));
    co_await engine::WaitSeconds(kShotSeconds[i]);
  }
  // The loop switches off only the shot before the current one, so the last is still on here.
  Show(scene6, false, 6);
  if (GamePlayController* level = GamePlayController::instance.Get())
    level->skippp();
  else
    engine::log::Warning("CUT_SCENES2 on '", gameObject().name(), "': no GamePlayController to hand over to");
}

/*
 * Start schedules cut by its registered name, so the string there must match the one in c.Op;
 * without a level controller the call does nothing.
 */
#include "game/level/cutit.h"

#include "game/level/GamePlayController.h"

IRON_CLASS(cutit) { c.Op("cut", &cutit::cut); }

void cutit::Start() { Invoke("cut", kCutSceneSeconds); }

void cutit::cut() {
  if (GamePlayController* level = GamePlayController::instance.Get()) level->skippp();
}

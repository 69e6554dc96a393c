/*
 * Registers the game's statics one by one, passing the address of each together with a class name
 * and a field name. The list is kept by hand, so a new static needs its own line.
 */
#include "game/progress/ClassWideValues.h"

#include "engine/console/StaticFields.h"
#include "game/ads/ADManager.h"
#include "game/cinematics/RandomFinalAnim.h"
#include "game/frontend/ModeSelectionController.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"
#include "game/player/TutorialController.h"
#include "game/progress/GlobalScripts.h"
#include "packages/dailyrewards/DailyRewards.h"

void RegisterGameClassWideValues() {
  using engine::StaticFields;
  // The two strings form the name typed at the console, class first, and aren't checked against
  // the member behind the pointer.
  StaticFields::Register("GlobalScripts", "CurrLevelIndex", &GlobalScripts::CurrLevelIndex);
  StaticFields::Register("TimeController", "isGamePaused", &TimeController::isGamePaused);
  StaticFields::Register("TimeController", "isTimeOver", &TimeController::isTimeOver);
  StaticFields::Register("ModeSelectionController", "fromNextLevel", &ModeSelectionController::fromNextLevel);
  StaticFields::Register("GamePlayController", "instance", &GamePlayController::instance);
  StaticFields::Register("ADManager", "instance", &ADManager::instance);
  // ADManager adds further values of its own; only its instance is listed here.
  ADManager::RegisterClassWideValues();
  StaticFields::Register("RandomFinalAnim", "animIndex", &RandomFinalAnim::animIndex);
  // Registered under the bare class name, without the namespaces.
  StaticFields::Register("DailyRewards", "dayShift", &packages::dailyrewards::DailyRewards::dayShift);
  StaticFields::Register("TutorialController", "instance", &TutorialController::instance);
}

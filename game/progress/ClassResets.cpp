/*
 * Puts one callback on the test harness that assigns start values to static members spread over
 * several classes. Statics outlive the objects and scenes of a test, so a level index or pause
 * flag left by one test would otherwise show up in the next.
 */
#include "game/progress/ClassResets.h"

#include "engine/testing/Harness.h"
#include "game/ads/ADManager.h"
#include "game/cinematics/RandomFinalAnim.h"
#include "game/frontend/ModeSelectionController.h"
#include "game/level/GamePlayController.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "game/player/TutorialController.h"
#include "game/progress/GlobalScripts.h"
#include "packages/dailyrewards/DailyRewards.h"
#include "game/progress/SaveNotice.h"
#include "packages/weapons/PoolManager.h"

void RegisterGameClassResets() {
  // Later calls return here, so the callback is added once however often this runs.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::test::Harness::AddClassReset([] {
    GlobalScripts::CurrLevelIndex = GlobalScripts::kInitialLevelIndex;
    TimeController::isGamePaused = false;
    TimeController::isTimeOver = false;
    PlayHold::Reset();
    ModeSelectionController::fromNextLevel = false;
    GamePlayController::instance.Reset();
    ADManager::ResetClassWide();
    packages::dailyrewards::DailyRewards::dayShift = 0;
    packages::dailyrewards::DailyRewards::dayClock = nullptr;
    SaveNotice::instance.Reset();
    packages::weapons::PoolManager::instance.Reset();
    RandomFinalAnim::animIndex = 0;
    TutorialController::instance.Reset();
  });
}

/*
 * Plays the end of a level and the panels around it, from the win, failure or pause to the button
 * that leaves, and checks saved keys, active objects, sounds, time scale and the loaded scene.
 * Tests set keys and setup options before Load, then act through kills, button presses or direct
 * calls and step the clock with Seconds. Two kinds of stopping are kept apart:
 * TimeController::isGamePaused is set as soon as a level ends, while the engine's time scale stays
 * at 1 until the result panel opens, because the delays before that panel run on scaled time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "engine/time/Time.h"
#include "game/GameplayFixture.h"
#include "game/frontend/ModeSelectionController.h"
#include "game/progress/GlobalScripts.h"

using namespace gametest;

namespace {

class Dialogs : public GameplayTest {
 protected:
  // Wins the running level the way play does: the last kill reaches the target.
  void WinLevel(int level) {
    // Three kills win each level that these tests play through to the end.
    for (int k = 0; k < 3; ++k) Kill(Enemy(level, k));
  }
};

// The four numbers in the first row set up the state before the win; the two in the second are the
// saved locks expected after it.
struct UnlockCase {
  const char* what;
  int32_t mode, modeLock, levelLock, level;
  int32_t levelLockAfter, modeLockAfter;
};
// Lets the test framework print a failing case by its description.
std::ostream& operator<<(std::ostream& o, const UnlockCase& c) { return o << c.what; }
class Unlock : public Dialogs, public testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, OpensTheNextLevelOrModeAndAlwaysPays) {
  const UnlockCase& c = GetParam();
  const std::string lockKey = "LevelLock" + std::to_string(c.mode);
  h.SetKey("Mode", c.mode);
  h.SetKey("ModeLock", c.modeLock);
  h.SetKey(lockKey, c.levelLock);
  h.SetKey("Coins", 250);
  Load(c.level);
  if (c.level == 1) rig.controller->skippp();
  WinLevel(c.level);
  EXPECT_EQ(h.Key(lockKey), c.levelLockAfter) << c.what;
  EXPECT_EQ(h.Key("ModeLock"), c.modeLockAfter) << c.what;
  // The starting 250 plus 1000 for the win. The replay and the level 10 rows expect the same pay,
  // so it does not depend on anything being unlocked.
  EXPECT_EQ(h.Key("Coins"), 1250) << c.what;
  // Other modes' keys stay as they were.
  for (int other = 1; other <= 4; ++other)
    if (other != c.mode) EXPECT_EQ(h.Key("LevelLock" + std::to_string(other)), 0);
}

// A win moves the level lock up by one only at the highest open level: 9 becomes 10, but a win of
// level 3 with 7 open leaves 7. Level 10 leaves the level lock at 10 and can open a mode instead:
// mode 2 of 2 gives 3, mode 1 with 3 open stays at 3, and mode 4 stays at 4, the last one.
INSTANTIATE_TEST_SUITE_P(Table, Unlock,
                         testing::Values(UnlockCase{"first win of level 1", 1, 1, 1, 1, 2, 1},
                                         UnlockCase{"replay below the highest open level", 1, 1, 7, 3, 7, 1},
                                         UnlockCase{"level 10 of the newest mode", 2, 2, 10, 10, 10, 3},
                                         UnlockCase{"level 10 of an older mode", 1, 3, 10, 10, 10, 3},
                                         UnlockCase{"level 10 of mode 4", 4, 4, 10, 10, 10, 4},
                                         UnlockCase{"highest open level 9 opens 10", 3, 3, 9, 9, 10, 3}));

TEST_F(Dialogs, CoinsSaturateInsteadOfWrapping) {
  // Adding the 1000 for a win would pass the 32-bit limit by 990, so the total must stop at
  // INT32_MAX and not turn negative.
  h.SetKey("Coins", INT32_MAX - 10);
  Load(2);
  WinLevel(2);
  EXPECT_EQ(h.Key("Coins"), INT32_MAX);
}

TEST_F(Dialogs, SuccessTimeline) {
  Load(2);
  WinLevel(2);
  // At once: controls gone, clock held, fanfare; the robot still stands.
  for (auto& ui : rig.formUi) EXPECT_FALSE(ui->activeSelf());
  for (auto& shared : rig.otherControls) EXPECT_FALSE(shared->activeSelf());
  // The map is checked by its zero scale, unlike the other controls, which are switched off.
  EXPECT_EQ(rig.map->rectScale(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_EQ(plays(rig.cameraAudio, kLevelComplete), 1);
  EXPECT_TRUE(rig.forms[0]->activeSelf());

  // Each step of the sequence is bracketed by a check just before and just after it: the robot
  // gives way to the victory animation between 1.9 and 2.1 s.
  Seconds(1.9);
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.victoryAnim->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.formCams[0]->activeSelf());
  EXPECT_TRUE(rig.victoryAnim->activeSelf());
  EXPECT_FALSE(rig.success->activeSelf());

  Seconds(4.3);  // 6.4 s after the win
  EXPECT_FALSE(rig.success->activeSelf());
  // Still 1 although the game counts as paused; at 0 the wait for the panel would never end.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Seconds(0.2);
  EXPECT_TRUE(rig.success->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(Dialogs, FailureInRobotFormShowsTheFailureAnimationAtOnce) {
  Load(2);
  rig.dialogs->Dia_Failed();
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_EQ(plays(rig.cameraAudio, kLevelFailed), 1);
  EXPECT_FALSE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.formCams[0]->activeSelf());
  EXPECT_FALSE(rig.formUi[0]->activeSelf());
  EXPECT_TRUE(rig.failAnim->activeSelf());
  // In robot form the panel waits for the failure animation and opens between 2.9 and 3.1 s after
  // the failure.
  Seconds(2.9);
  EXPECT_FALSE(rig.failed->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(rig.failed->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(Dialogs, FailureInTheCarKeepsTheCarInViewAndShowsThePanelAfterOneSecond) {
  setup.startForms[1] = 1;
  Load(2);
  rig.forms[1]->SetActive(true);  // as the transformation would have left it
  rig.dialogs->Dia_Failed();
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  EXPECT_FALSE(rig.formUi[1]->activeSelf());
  EXPECT_FALSE(rig.formUi[3]->activeSelf());
  EXPECT_EQ(rig.map->rectScale(), engine::Vector3(0, 0, 0));
  // The car has no failure animation to wait for, so the panel comes between 0.9 and 1.1 s instead
  // of at about 3 s.
  Seconds(0.9);
  EXPECT_FALSE(rig.failed->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(rig.failed->activeSelf());
  EXPECT_FALSE(rig.failAnim->activeSelf());
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(Dialogs, APendingSequenceStandsStillWhileTimeIsStopped) {
  Load(2);
  WinLevel(2);
  engine::Time::SetTimeScale(0);
  // Ten stopped seconds are far more than the 2 s delay, yet the sequence must not advance. Only
  // the 2.1 s at normal scale below bring the animation.
  Seconds(10);
  EXPECT_FALSE(rig.victoryAnim->activeSelf());
  engine::Time::SetTimeScale(1);
  Seconds(2.1);
  EXPECT_TRUE(rig.victoryAnim->activeSelf());
}

TEST_F(Dialogs, PauseAndResumeThroughTheirButtons) {
  Load(2);
  ASSERT_TRUE(h.Press("PauseButton"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_FALSE(rig.formUi[0]->activeSelf());
  EXPECT_TRUE(TimeController::isGamePaused);
  // The play count adds up over the test, so the resume button below is expected to bring it to 2.
  EXPECT_EQ(plays(rig.controllerAudio, kClick), 1);
  EXPECT_FALSE(h.Press("PauseButton"));  // hidden with the other controls

  ASSERT_TRUE(h.Press("PausedResume"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(rig.paused->activeSelf());
  EXPECT_FALSE(TimeController::isGamePaused);
  EXPECT_TRUE(rig.formUi[0]->activeSelf());
  EXPECT_TRUE(rig.otherControls[1]->activeSelf());
  EXPECT_EQ(plays(rig.controllerAudio, kClick), 2);
}

TEST_F(Dialogs, PlayGameShowsTheMissionDialog) {
  Load(2);
  ASSERT_TRUE(h.Press("PlayGameButton"));
  EXPECT_TRUE(rig.dialogMission->activeSelf());
}

TEST_F(Dialogs, NextRaisesTheLevelAndOpensTheLevelPanel) {
  h.SetKey("Mode", 1);
  h.SetKey("CurrentLevel1", 4);
  h.SetKey("LevelLock1", 4);
  Load(4);
  WinLevel(4);
  // Just past the opening of the success panel, whose Next button can be pressed only while it is
  // shown.
  Seconds(6.6);
  // Taken before the press, so the check below counts only the request that Next itself makes.
  const int ads = ADManager::instance->interstitialRequests;
  ASSERT_TRUE(h.Press("SuccessNext"));
  // The saved key and the static index have to move together, here both from 4 to 5.
  EXPECT_EQ(h.Key("CurrentLevel1"), 5);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 5);
  EXPECT_TRUE(ModeSelectionController::fromNextLevel);
  EXPECT_EQ(ADManager::instance->interstitialRequests, ads + 1);
  EXPECT_EQ(plays(rig.controllerAudio, kClick), 1);
  // The scene change is checked one frame after the press.
  h.Frames(1);
  EXPECT_EQ(activeScene(), 2);
  EXPECT_EQ(engine::Time::timeScale(), 0);  // the selection scene puts it back
}

TEST_F(Dialogs, NextAfterLevelTenChangesNoKeyAndOpensTheModePanel) {
  h.SetKey("Mode", 2);
  h.SetKey("CurrentLevel2", 10);
  Load(10);
  // Called by name without winning first, so the panel and its button are not needed. Level 10 is
  // the last of a mode, so neither the key nor the index may go to 11.
  ASSERT_TRUE(rig.dialogs->CallOperation("Btn_Next"));
  EXPECT_EQ(h.Key("CurrentLevel2"), 10);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 10);
  EXPECT_FALSE(ModeSelectionController::fromNextLevel);
  h.Frames(1);
  EXPECT_EQ(activeScene(), 2);
}

TEST_F(Dialogs, RestartAfterAFailureReloadsTheSameLevelFresh) {
  Load(6);
  // One kill before the failure, so that the score of 0 after the restart shows a fresh start.
  Kill(Enemy(6, 0));
  rig.dialogs->Dia_Failed();
  // Long enough for the failure panel, which opens after about 3 s in robot form, to offer its
  // Restart button.
  Seconds(3.2);
  ASSERT_TRUE(rig.failed->activeSelf());
  ASSERT_TRUE(h.Press("FailedRestart"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  h.Frames(2);
  EXPECT_EQ(activeScene(), kGameplayScene);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 6);
  EXPECT_EQ(rig.controller->currentScore, 0);
  // The levels are counted from 0 here, so level 6 is at index 5.
  EXPECT_TRUE(rig.levels[5]->activeSelf());
  EXPECT_FALSE(rig.failed->activeSelf());
  // This flag must be down again, or the reloaded level would begin with a dialog already marked
  // as called.
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "false");
  // The clock is switched on by hand and given one frame to write its text, which must show the
  // level's full time again.
  rig.clock->SetEnabled(true);
  h.Frames(1);
  EXPECT_EQ(rig.timeText->text(), "07:30");
}

TEST_F(Dialogs, MainLoadsTheMenuAndAsksForAnAdvert) {
  Load(2);
  // Opens the paused panel, so that its Main button is there to press.
  rig.dialogs->Dia_Paused();
  const int ads = ADManager::instance->interstitialRequests;
  ASSERT_TRUE(h.Press("PausedMain"));
  EXPECT_EQ(ADManager::instance->interstitialRequests, ads + 1);
  h.Frames(1);
  EXPECT_EQ(activeScene(), 1);
  EXPECT_EQ(engine::Time::timeScale(), 0);  // the menu puts it back
}

TEST_F(Dialogs, ButtonsWorkWithoutAnAdManager) {
  // Has to be set before Load, which builds the scene from the setup.
  setup.withAds = false;
  Load(2);
  // Called directly, with no panel open; the menu scene must load even though no advert can be
  // requested.
  rig.dialogs->Btn_Main();
  h.Frames(1);
  EXPECT_EQ(activeScene(), 1);
}

}  // namespace

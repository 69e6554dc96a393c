/*
 * Checks the level panel: which of the ten levels are open, which one is current, and how Play
 * moves on to the next scene. Progress is kept per mode in the `LevelLock` and `CurrentLevel` keys
 * with the mode number appended, and `GlobalScripts::CurrLevelIndex` has to follow the current
 * level of the mode on show. Tests store those keys first, since opening the panel reads them. Two
 * more fixtures change only the setup, one for a very slow load and one for a build list without a
 * next scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/FrontendFixture.h"
#include "game/progress/GlobalScripts.h"

using namespace frontendtest;

namespace {

class Levels : public FrontendTest {
 protected:
  // The selection scene in mode `mode`, switched to its level panel.
  void OpenLevels(int32_t mode) {
    // Opens all four modes, so that any `mode` from 1 to 4 can be entered.
    h.SetKey("ModeLock", 4);
    h.SetKey("Mode", mode);
    LoadSelection();
    rigS.mode->GotoNext();
  }
  // `open` is the highest open level and `marked` the only one that pulses: after `ExpectLevels(4,
  // 2)` levels 1 to 4 are usable, 5 to 10 show their locks, and only 2 pulses.
  void ExpectLevels(int32_t open, int32_t marked) {
    for (int n = 1; n <= 10; ++n) {
      EXPECT_EQ(Usable(LevelButton(n)), n <= open) << "level " << n;
      EXPECT_EQ(rigS.level->locks[static_cast<size_t>(n - 1)]->activeSelf(), n > open) << "level " << n;
      EXPECT_EQ(Pulsing(LevelButton(n)), n == marked) << "level " << n;
    }
  }
};

TEST_F(Levels, FirstEntryIntoAModeOpensLevelOne) {
  h.SetKey("Coins", 40);
  OpenLevels(1);
  EXPECT_EQ(h.Key("LevelLock1"), 1);
  EXPECT_EQ(h.Key("CurrentLevel1"), 1);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  EXPECT_EQ(rigS.coins->text(), "40");
  ExpectLevels(1, 1);
  // Other modes' keys are not created.
  for (int other = 2; other <= 4; ++other) EXPECT_EQ(h.Key("LevelLock" + std::to_string(other)), 0);
}

TEST_F(Levels, OnlyOpenLevelsCanBeChosen) {
  h.SetKey("LevelLock3", 4);
  h.SetKey("CurrentLevel3", 4);
  OpenLevels(3);
  ExpectLevels(4, 4);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 4);
  // Moving between the panels may have clicked already, so the test compares with this count.
  const int clicks = Clicks(rigS.audio);
  rigS.level->OnClick(5);  // locked: only the click
  EXPECT_EQ(Clicks(rigS.audio), clicks + 1);
  EXPECT_EQ(h.Key("CurrentLevel3"), 4);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 4);
  ExpectLevels(4, 4);
  // Goes through the button's own binding, unlike the direct call above, and so checks the wiring
  // too.
  ASSERT_TRUE(h.Press("Level2"));
  EXPECT_EQ(h.Key("CurrentLevel3"), 2);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
  ExpectLevels(4, 2);
}

// Both modes share the same ten buttons. Going from 6 open levels to 2 and back shows that locks
// are put back as well as removed.
TEST_F(Levels, EachModeShowsItsOwnLocksAndCurrentLevel) {
  h.SetKey("LevelLock1", 6);
  h.SetKey("CurrentLevel1", 5);
  h.SetKey("LevelLock2", 2);
  h.SetKey("CurrentLevel2", 2);
  OpenLevels(1);
  ExpectLevels(6, 5);
  rigS.level->GotoMenu();
  ASSERT_TRUE(h.Press("Mode2"));
  rigS.mode->GotoNext();
  ExpectLevels(2, 2);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
  rigS.level->GotoMenu();
  ASSERT_TRUE(h.Press("Mode1"));
  rigS.mode->GotoNext();
  ExpectLevels(6, 5);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 5);
}

TEST_F(Levels, PlayShowsTheOverlayUntilTheGarageIsThere) {
  OpenLevels(1);
  const int ads = AdRequests();
  rigS.level->PlayBt();
  EXPECT_TRUE(rigS.level->isOk);
  EXPECT_TRUE(rigS.loading->activeSelf());
  EXPECT_EQ(AdRequests(), ads + 1);
  int frames = 0;
  // The cap of 120 frames turns a load that never ends into a failure instead of a hang.
  while (ActiveScene() == 2 && frames < 120) {
    EXPECT_TRUE(rigS.loading->activeSelf()) << "frame " << frames;
    h.Frames(1);
    ++frames;
  }
  EXPECT_EQ(ActiveScene(), 3);
  EXPECT_GT(frames, 5);  // it loaded in the background, not at once
}

// A load slow enough that the percentage runs its whole course first.
class SlowLoading : public FrontendTest {
 protected:
  // The 60 seconds must outlast the 400 updates below, or the scene and its text would be replaced
  // midway.
  SlowLoading() : FrontendTest(FrontendSetup{.backgroundLoadSeconds = 60}) {}
};

TEST_F(SlowLoading, ThePercentageCountsFramesToOneHundred) {
  LoadSelection();
  rigS.mode->GotoNext();
  rigS.level->PlayBt();
  struct Step {
    int update;
    const char* text;
  };
  // The rows fit 0.4 per update with the fraction dropped: update 2 gives 0.8 and "0%", update 3
  // gives 1.2 and "1%", update 249 gives 99.6 and "99%".
  const Step steps[] = {{1, "0%"}, {2, "0%"}, {3, "1%"}, {5, "2%"}, {125, "50%"}, {249, "99%"}, {250, "100%"},
                        {400, "100%"}};
  int done = 0;
  for (const Step& s : steps) {
    // Runs only the difference, for example 120 frames from update 5 to 125.
    h.Frames(s.update - done);
    done = s.update;
    EXPECT_EQ(rigS.percent->text(), s.text) << "after update " << s.update;
  }
  // 400 updates of 0.4 would make 160, so the count has to stop at 100.
  EXPECT_EQ(rigS.level->n, 100);
  EXPECT_FLOAT_EQ(rigS.level->f, 100);
  EXPECT_EQ(ActiveScene(), 2);  // the load itself is still going
}

class LastScene : public FrontendTest {
 protected:
  LastScene() : FrontendTest(FrontendSetup{.selectionIsLast = true}) {}
};

TEST_F(LastScene, PlayWithNothingToLoadLeavesThePlayerOnThePanel) {
  LoadSelection();
  rigS.mode->GotoNext();
  rigS.level->PlayBt();
  // Leaves time for a late load or overlay to appear before checking that neither did.
  h.Frames(30);
  EXPECT_FALSE(rigS.loading->activeSelf());
  EXPECT_FALSE(rigS.level->isOk);
  EXPECT_TRUE(rigS.levelPanel->activeSelf());
  EXPECT_EQ(ActiveScene(), 2);
  EXPECT_TRUE(Warned("the next scene cannot be loaded; staying on the level panel"));
}

}  // namespace

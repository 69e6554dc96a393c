/*
 * Checks the mode panel and its hand-over to the level panel. Stored ModeLock and Mode values are
 * written before LoadSelection, the panel turns them into open, locked and marked buttons, and a
 * press writes Mode back. GotoNext and GotoMenu swap the two panels, while the static
 * fromNextLevel flag skips the mode panel altogether, so it has to be set before the scene loads.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/time/Time.h"
#include "game/frontend/FrontendFixture.h"
#include "game/progress/GlobalScripts.h"

using namespace frontendtest;

namespace {

struct ModeCase {
  const char* what;
  int32_t modeLock, mode;           // stored before the panel opens (0: absent)
  int32_t usable, marked;           // modes 1..usable open, `marked` pulses and glows
  int32_t modeAfter, modeLockAfter;
};
std::ostream& operator<<(std::ostream& o, const ModeCase& c) { return o << c.what; }
class ModeOpening : public FrontendTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeOpening, OpensTheUnlockedModesAndMarksTheStoredOne) {
  const ModeCase& c = GetParam();
  // A zero leaves the key unwritten, so the first case starts from no stored value rather than a
  // stored 0.
  if (c.modeLock) h.SetKey("ModeLock", c.modeLock);
  if (c.mode) h.SetKey("Mode", c.mode);
  h.SetKey("Coins", 2500);
  LoadSelection();
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Usable(ModeButton(n)), n <= c.usable) << c.what << ", mode " << n;
    EXPECT_EQ(rigS.mode->locks[static_cast<size_t>(n - 1)]->activeSelf(), n > c.usable) << c.what << ", mode " << n;
    EXPECT_EQ(Pulsing(ModeButton(n)), n == c.marked) << c.what << ", mode " << n;
    EXPECT_EQ(Glowing(ModeButton(n)), n == c.marked) << c.what << ", mode " << n;
  }
  EXPECT_EQ(h.Key("Mode"), c.modeAfter);
  EXPECT_EQ(h.Key("ModeLock"), c.modeLockAfter);
  EXPECT_EQ(rigS.coins->text(), "2500");
  EXPECT_EQ(Clicks(rigS.audio), 1);  // marking the stored mode clicks once
  EXPECT_TRUE(rigS.modePanel->activeSelf());
  EXPECT_FALSE(rigS.levelPanel->activeSelf());
  // The level panel's keys wait for the level panel.
  EXPECT_EQ(h.Key("LevelLock1"), 0);
}

// A first start stores 1 in both keys. With 9 stored, four buttons open but the 9 stays in
// ModeLock instead of being cut to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ModeOpening,
    testing::Values(ModeCase{"first start", 0, 0, 1, 1, 1, 1}, ModeCase{"three open, mode 2", 3, 2, 3, 2, 2, 3},
                    ModeCase{"all open, mode 4", 4, 4, 4, 4, 4, 4},
                    // More than the panel's buttons: only the four that exist open.
                    ModeCase{"stored count past the buttons", 9, 1, 4, 1, 1, 9}));

TEST_F(FrontendTest, AStoredCountPastTheButtonsIsLoggedNotIndexed) {
  h.SetKey("ModeLock", 7);
  LoadSelection();
  EXPECT_TRUE(Warned("ModeLock 7 is more than the 4 mode buttons"));
}

TEST_F(FrontendTest, ChoosingAModeMovesTheMarkAndStoresIt) {
  h.SetKey("ModeLock", 3);
  LoadSelection();
  ASSERT_TRUE(h.Press("Mode3"));
  EXPECT_EQ(h.Key("Mode"), 3);
  h.Frames(1);
  ASSERT_TRUE(h.Press("Mode3"));  // twice: the same marking, another click
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Pulsing(ModeButton(n)) && Glowing(ModeButton(n)), n == 3);
  // One click for the marking on load plus two for the presses.
  EXPECT_EQ(Clicks(rigS.audio), 3);
  EXPECT_FALSE(h.Press("Mode4"));  // locked: a finger does nothing
  EXPECT_EQ(h.Key("Mode"), 3);
}

TEST_F(FrontendTest, NextOpensTheLevelPanelWithAnAdvertAndBackReturns) {
  LoadSelection();
  // Counted as a difference, since loading may already have asked for adverts.
  const int ads = AdRequests();
  rigS.mode->GotoNext();
  EXPECT_FALSE(rigS.modePanel->activeSelf());
  EXPECT_TRUE(rigS.levelPanel->activeSelf());
  EXPECT_EQ(AdRequests(), ads + 1);
  // The level panel's back button shows the mode panel again, which refreshes and re-marks.
  h.SetKey("ModeLock", 2);
  rigS.level->GotoMenu();
  EXPECT_TRUE(rigS.modePanel->activeSelf());
  EXPECT_FALSE(rigS.levelPanel->activeSelf());
  EXPECT_TRUE(Usable(ModeButton(2)));
  // Unlocking mode 2 does not move the mark: Mode still holds 1.
  EXPECT_TRUE(Pulsing(ModeButton(1)));
}

TEST_F(FrontendTest, AfterANextButtonTheLevelPanelOpensAtOnce) {
  ModeSelectionController::fromNextLevel = true;
  h.SetKey("ModeLock", 2);
  h.SetKey("Mode", 2);
  h.SetKey("CurrentLevel2", 4);
  h.SetKey("LevelLock2", 5);
  const int ads = AdRequests();
  LoadSelection();
  // The flag is static and is used up by the load; left set, it would send the next opening
  // straight to the level panel too.
  EXPECT_FALSE(ModeSelectionController::fromNextLevel);
  EXPECT_TRUE(rigS.levelPanel->activeInHierarchy());
  EXPECT_FALSE(rigS.modePanel->activeSelf());
  EXPECT_EQ(Clicks(rigS.audio), 1);
  EXPECT_EQ(AdRequests(), ads + 1);
  // The mode panel was not refreshed: its buttons keep their authored lock.
  EXPECT_FALSE(Usable(ModeButton(1)));
  EXPECT_FALSE(Pulsing(ModeButton(2)));
  // The index follows CurrentLevel2, which is 4, not LevelLock2, which is 5; the 2 in both key
  // names is the stored mode.
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 4);
  EXPECT_TRUE(Pulsing(LevelButton(4)));
}

TEST_F(FrontendTest, MenusRunAtNormalSpeedAndBackGoesToTheMainMenu) {
  // The scale is global, so a value of 0 would otherwise carry over into the menu and stop its
  // scaled time.
  engine::Time::SetTimeScale(0);
  LoadSelection();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(h.Press("Mode1"));
  rigS.mode->GotoMenu();
  h.Frames(1);
  EXPECT_EQ(ActiveScene(), 1);
}

class NoAds : public FrontendTest {
 protected:
  NoAds() : FrontendTest(FrontendSetup{.withAds = false}) {}
};

TEST_F(NoAds, PanelsAndLoadsWorkWithoutAnAdManager) {
  LoadSelection();
  rigS.mode->GotoNext();
  EXPECT_TRUE(rigS.levelPanel->activeSelf());
  rigS.level->PlayBt();
  EXPECT_TRUE(rigS.loading->activeSelf());
  // The load must not wait on an advert that no manager can show; the 120-frame limit ends the
  // test if it does.
  EXPECT_TRUE(h.FramesUntil([&] { return ActiveScene() == 3; }, 120));
}

}  // namespace

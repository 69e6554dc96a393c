/*
 * Checks the level clock: its limit for each level, the minutes and seconds it shows, what holds
 * it, and what happens when it runs out. Tests load a level through the gameplay fixture, switch
 * the clock on, overwrite timeToCompleteLevel where needed and run frames of h.dt seconds. The
 * clock writes its text before it takes the step, so the text lags the stored time by one frame.
 * The pause and time-over flags are static members of TimeController, so they are shared across
 * loads and set directly by the tests.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/time/Time.h"
#include "game/GameplayFixture.h"

using namespace gametest;

namespace {

class Clock : public GameplayTest {
 protected:
  // The intro switches the clock on once the level is set up.
  void StartClock(int32_t level) {
    // The load must come first, since it provides the clock that is then enabled. The single frame
    // sets the limit and takes one step, so level 2 stands at 300 - h.dt afterwards while still
    // showing 05:00.
    Load(level);
    rig.clock->SetEnabled(true);
    h.Frames(1);
  }
  const std::string& shown() { return rig.timeText->text(); }
  int failures() { return plays(rig.cameraAudio, kLevelFailed); }
};

struct LimitCase {
  int32_t level;
  float seconds;
  const char* text;
};
// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& o, const LimitCase& c) { return o << "level " << c.level; }
class Limits : public Clock, public testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, EachLevelStartsAtItsFixedLimit) {
  const LimitCase& c = GetParam();
  StartClock(c.level);
  EXPECT_EQ(shown(), c.text);
  EXPECT_NEAR(rig.clock->timeToCompleteLevel, c.seconds - h.dt, 1e-3);
}

// The rows sit on both sides of each change: levels 2 and 3 go from 300 to 400 seconds, 5 and 6
// from 400 to 450. For example, 400 is 6 * 60 + 40, shown as 06:40.
INSTANTIATE_TEST_SUITE_P(Table, Limits,
                         testing::Values(LimitCase{1, 300, "05:00"}, LimitCase{2, 300, "05:00"},
                                         LimitCase{3, 400, "06:40"}, LimitCase{5, 400, "06:40"},
                                         LimitCase{6, 450, "07:30"}, LimitCase{10, 450, "07:30"}));

struct FormatCase {
  float remaining;
  const char* text;
};
std::ostream& operator<<(std::ostream& o, const FormatCase& c) { return o << c.remaining << " s"; }
class Format : public Clock, public testing::WithParamInterface<FormatCase> {};

TEST_P(Format, ShowsMinutesAndSecondsOfTheTimeBeforeTheStep) {
  StartClock(2);
  rig.clock->timeToCompleteLevel = GetParam().remaining;
  h.Frames(1);
  EXPECT_EQ(shown(), GetParam().text);
}

// Fractions are cut off, not rounded: 59.99 shows 00:59 and never 00:60. With 0.01 left the step
// goes below zero, but the text still comes from the value before it.
INSTANTIATE_TEST_SUITE_P(Table, Format,
                         testing::Values(FormatCase{300, "05:00"}, FormatCase{450, "07:30"},
                                         FormatCase{9.7f, "00:09"}, FormatCase{59.99f, "00:59"},
                                         FormatCase{60, "01:00"}, FormatCase{70.5f, "01:10"},
                                         FormatCase{0.01f, "00:00"}));

TEST_F(Clock, CountsDownInUnpausedPlay) {
  StartClock(6);
  Seconds(30);
  // The stored time is already one step below 420 here, but the text was written from the 420
  // before that step.
  EXPECT_EQ(shown(), "07:00");
  EXPECT_NEAR(rig.clock->timeToCompleteLevel, 420 - h.dt, 1e-2);
}

TEST_F(Clock, OffUntilTheIntroSwitchesItOn) {
  // Loading alone neither sets the limit nor writes the text; both wait for the clock to be
  // enabled.
  Load(6);
  Seconds(5);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(rig.clock->timeToCompleteLevel, 0);
}

TEST_F(Clock, HeldByThePauseFlagAndByTimeScaleZero) {
  StartClock(2);
  const float before = rig.clock->timeToCompleteLevel;
  TimeController::isGamePaused = true;  // a briefing is up
  Seconds(10);
  EXPECT_EQ(rig.clock->timeToCompleteLevel, before);
  // The text is still refreshed while paused: it was 05:00 after the first frame and now shows the
  // held 299.95 cut down to 04:59.
  EXPECT_EQ(shown(), "04:59");

  TimeController::isGamePaused = false;
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(rig.clock->timeToCompleteLevel, before);

  engine::Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_LT(rig.clock->timeToCompleteLevel, before);
}

TEST_F(Clock, ABriefingShownBeforeTheFirstStepKeepsTheFullTime) {
  Load(6);
  // The flag has to be set before the clock is enabled, otherwise the first frame would already
  // take a step off the 450 seconds.
  TimeController::isGamePaused = true;
  rig.clock->SetEnabled(true);
  Seconds(20);
  EXPECT_EQ(shown(), "07:30");
  TimeController::isGamePaused = false;  // the briefing's start button
  Seconds(1.01);
  EXPECT_EQ(shown(), "07:29");
}

TEST_F(Clock, RunningOutFailsOnceAndThenStandsStillAtZero) {
  StartClock(2);
  // With steps of 0.05 the time goes 0.07, 0.02, -0.03, so only the third frame crosses zero.
  rig.clock->timeToCompleteLevel = 0.12f;
  h.Frames(2);
  EXPECT_FALSE(TimeController::isTimeOver);
  h.Frames(1);  // 0.12 - 3 * 0.05 < 0
  EXPECT_TRUE(TimeController::isTimeOver);
  EXPECT_EQ(failures(), 1);
  EXPECT_EQ(shown(), "00:00");
  // The stored time keeps its small negative value instead of being set to zero; only the text
  // reads 00:00.
  const float frozen = rig.clock->timeToCompleteLevel;
  EXPECT_LT(frozen, 0);

  // The failure panel stops time; with time running again the clock still stands.
  engine::Time::SetTimeScale(1);
  Seconds(5);
  EXPECT_EQ(rig.clock->timeToCompleteLevel, frozen);
  EXPECT_EQ(shown(), "00:00");
  EXPECT_EQ(failures(), 1);
}

TEST_F(Clock, TimeOutAfterAWinIsReportedButChangesNothing) {
  StartClock(2);
  rig.dialogs->Dia_Success();
  TimeController::isGamePaused = false;  // something cleared the hold
  // One step is enough to run out, after the win has already been started by Dia_Success.
  rig.clock->timeToCompleteLevel = 0.01f;
  h.Frames(1);
  EXPECT_TRUE(TimeController::isTimeOver);
  EXPECT_EQ(failures(), 0);
  Seconds(6.6);
  EXPECT_TRUE(rig.success->activeSelf());
  EXPECT_FALSE(rig.failed->activeSelf());
}

TEST_F(Clock, AWinFreezesTheClock) {
  StartClock(2);
  rig.clock->timeToCompleteLevel = 12.5f;
  h.Frames(1);
  // These three kills win level 2. A clock still running would lose 5 more seconds and show about
  // 00:07.
  for (int k = 0; k < 3; ++k) Kill(Enemy(2, k));
  Seconds(5);
  EXPECT_EQ(shown(), "00:12");
  EXPECT_FALSE(TimeController::isTimeOver);
}

TEST_F(Clock, StartClearsALeftoverTimeOver) {
  TimeController::isTimeOver = true;  // from the previous level
  StartClock(3);
  EXPECT_FALSE(TimeController::isTimeOver);
  EXPECT_EQ(shown(), "06:40");
}

TEST_F(Clock, RunningOutInTheCarShowsThePanelAfterOneSecond) {
  // The array counts from zero, so entry 2 belongs to level 3, loaded on the next line.
  setup.startForms[2] = 1;
  StartClock(3);
  rig.forms[1]->SetActive(true);
  rig.clock->timeToCompleteLevel = 0.01f;
  h.Frames(1);
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  Seconds(1.1);
  EXPECT_TRUE(rig.failed->activeSelf());
  EXPECT_FALSE(rig.failAnim->activeSelf());
}

}  // namespace

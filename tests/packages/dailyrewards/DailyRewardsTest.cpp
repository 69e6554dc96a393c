// The daily-rewards calendar by local day: once a day, a streak that breaks after a missed day,
// a clock moved backwards that never pays twice, and what it keeps in the store.
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace {

using packages::dailyrewards::DailyRewards;

class Calendar : public ::testing::Test {
 protected:
  void SetUp() override {
    DailyRewards::dayShift = 0;
    // Reads `today` at every call, so a test changes the date just by assigning the member.
    DailyRewards::dayClock = [this] { return today; };
    h.Fixture([&] {
      engine::GameObject& g = engine::GameObject::Create("DailyRewards");
      auto& c = g.AddComponent<DailyRewards>();
      c.rewards = {{"Coins", 100, ""}, {"Coins", 200, ""}, {"Robot", 1, ""}};
      c.onClaimPrize.AddListener([this](int32_t day) { paid.push_back(day); });
      engine::GameObject& button = engine::GameObject::Create("Claim", &g.transform());
      c.claimButton = &button.AddComponent<engine::Button>();
      calendar = &c;
    });
    h.Frames(1);
  }
  // The clock is static and its lambda holds this fixture's `this`, so leaving it set would let
  // later code call into a destroyed object.
  void TearDown() override { DailyRewards::dayClock = nullptr; }

  engine::test::Harness h;
  engine::Ref<DailyRewards> calendar;
  int32_t today = 20000;
  std::vector<int32_t> paid;
};

struct ClaimCase {
  const char* what;
  std::vector<int32_t> days;     // the local day of each claim attempt
  std::vector<int32_t> paid;     // the calendar days paid, in order
};
std::ostream& operator<<(std::ostream& o, const ClaimCase& c) { return o << c.what; }
// Joins the calendar fixture to the table, so each row starts with a new component and an empty
// `paid` list.
class Claims : public Calendar, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claims, PayAsTheCalendarSays) {
  for (int32_t day : GetParam().days) {
    // In the last row 20005 pays day 1, and 20001 lies before that claim, so it pays nothing and
    // leaves the stored day alone. 20006 is then the day after 20005 and pays day 2, and its
    // repeat pays nothing.
    today = day;
    calendar->Claim();
  }
  EXPECT_EQ(paid, GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Claims,
    ::testing::Values(ClaimCase{"first claim pays day 1", {20000}, {1}},
                      ClaimCase{"once a day", {20000, 20000, 20000}, {1}},
                      ClaimCase{"day after day", {20000, 20001, 20002}, {1, 2, 3}},
                      ClaimCase{"after the last day it starts over", {20000, 20001, 20002, 20003}, {1, 2, 3, 1}},
                      ClaimCase{"a missed day breaks the streak", {20000, 20001, 20003}, {1, 2, 1}},
                      ClaimCase{"clock moved back pays nothing", {20005, 20004, 20003, 20005}, {1}},
                      ClaimCase{"back and forward again: the next day still pays once", {20005, 20001, 20006, 20006},
                                {1, 2}}));

TEST_F(Calendar, TheClaimIsKeptInTheStoreBeforeThePayAndTheButtonFollowsIt) {
  bool storedBeforePay = false;
  // Runs during `Claim`, so it sees the store as it stands at the moment of paying; a claim saved
  // only afterwards would leave the flag false.
  calendar->onClaimPrize.AddListener([&](int32_t) {
    storedBeforePay = h.Key(packages::dailyrewards::kLastClaimDayKey) == today;
  });
  EXPECT_TRUE(calendar->claimButton->interactable());
  calendar->Claim();
  EXPECT_TRUE(storedBeforePay);
  EXPECT_EQ(h.Key(packages::dailyrewards::kStreakKey), 1);
  EXPECT_FALSE(calendar->claimButton->interactable());
  today += 1;
  calendar->Refresh();
  EXPECT_TRUE(calendar->claimButton->interactable());
  EXPECT_EQ(calendar->ClaimableDay(), 2);
}

TEST_F(Calendar, ADamagedStreakStartsTheCalendarAgain) {
  // Yesterday's claim would normally continue the streak, so a result of day 1 can only come from
  // the bad streak value and not from a missed day.
  h.SetKey(packages::dailyrewards::kLastClaimDayKey, today - 1);
  h.SetKey(packages::dailyrewards::kStreakKey, 99);
  EXPECT_EQ(calendar->ClaimableDay(), 1);
  h.SetKey(packages::dailyrewards::kStreakKey, -5);
  EXPECT_EQ(calendar->ClaimableDay(), 1);
  // Days count from 1 and the calendar has three rewards, so day 4 is the first one past its end.
  EXPECT_EQ(calendar->RewardOfDay(4), nullptr);
}

// Noon keeps the added 24 hours on the next date even where the clocks shift by an hour. The
// expected number is days since 1970: 56 x 365 + 14 leap days = 20454.
TEST(LocalDay, FollowsTheLocalCalendarDate) {
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 0;
  noon.tm_mday = 1;
  noon.tm_hour = 12;
  // A negative value makes `mktime` work out for itself whether daylight saving applies.
  noon.tm_isdst = -1;
  const std::time_t t = std::mktime(&noon);
  EXPECT_EQ(packages::dailyrewards::LocalDay(t), 20454);  // 2026-01-01
  EXPECT_EQ(packages::dailyrewards::LocalDay(t + 24 * 3600), 20455);
}

}  // namespace

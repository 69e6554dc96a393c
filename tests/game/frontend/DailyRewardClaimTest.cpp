// The game's daily reward claim: coins or one more robot, the panel's text and picture.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/DailyRewardClaim.h"
#include "game/frontend/MenuController.h"

namespace {

using engine::GameObject;
using packages::dailyrewards::DailyRewards;

// The scene under test is one object carrying both the calendar and its claim handler, with a
// hidden reward panel below it. Tests store their keys first, then call `Build`, then claim.
class Claim : public ::testing::Test {
 protected:
  // Days count from 1 while `rewards` is indexed from 0, so `OnClaimPrize(1)` pays the 250 coins
  // of `rewards[0]`, day 2 the robot and day 3 the zero amount.
  void Build(bool withMenu) {
    h.Fixture([&, withMenu] {
      GameObject& g = GameObject::Create("DailyRewards");
      auto& c = g.AddComponent<DailyRewards>();
      c.rewards = {{"Coins", 250, "coin_pic"}, {"Robot", 3, "robot_pic"}, {"Good luck", 0, "star"}};
      GameObject& panel = GameObject::Create("Panel", &g.transform());
      // Hidden at first, so a panel found active after a claim was opened by that claim.
      panel.SetActive(false);
      c.rewardPanel = &panel;
      c.rewardText = &GameObject::Create("Text", &panel.transform()).AddComponent<engine::Text>();
      c.rewardImage = &GameObject::Create("Image", &panel.transform()).AddComponent<engine::Image>();
      auto& handler = g.AddComponent<DailyRewardClaim>();
      handler.calendar = &c;
      calendar = &c;
      claim = &handler;
      // Without a menu `coins` stays null, so only tests that pass true may read it.
      if (withMenu) {
        GameObject& m = GameObject::Create("Menu");
        auto& menu = m.AddComponent<MenuController>();
        menu.coinsText = &GameObject::Create("Coins", &m.transform()).AddComponent<engine::Text>();
        coins = menu.coinsText;
      }
    });
    h.Frames(1);
  }
  std::string Text() { return calendar->rewardText->text(); }
  engine::test::Harness h;
  engine::Ref<DailyRewards> calendar;
  engine::Ref<DailyRewardClaim> claim;
  engine::Ref<engine::Text> coins;
};

TEST_F(Claim, CoinsAreAddedAndShownByTheMenu) {
  h.SetKey("Coins", 1000);
  Build(true);
  claim->OnClaimPrize(1);
  EXPECT_TRUE(calendar->rewardPanel->activeSelf());
  EXPECT_EQ(Text(), "You got 250 Coins!");
  EXPECT_EQ(calendar->rewardImage->sprite, "coin_pic");
  EXPECT_EQ(h.Key("Coins"), 1250);
  EXPECT_EQ(coins->text(), "1250");
}

TEST_F(Claim, CoinsWithoutAMenuAreStillPaid) {
  // 250 more would pass the 32-bit limit by 150; the total has to stop at the limit instead of
  // wrapping to a negative balance.
  h.SetKey("Coins", INT32_MAX - 100);
  Build(false);
  claim->OnClaimPrize(1);
  EXPECT_EQ(h.Key("Coins"), INT32_MAX);  // saturates
}

// Ownership keys before and after one claim, 1 meaning owned and 0 not.
struct RobotCase {
  const char* what;
  int32_t robo1, robo2, robo3;
  int32_t after1, after2, after3;
};
std::ostream& operator<<(std::ostream& o, const RobotCase& c) { return o << c.what; }
class Robots : public Claim, public ::testing::WithParamInterface<RobotCase> {};

// The 3 of the reward shows up in the message only: a claim sets at most one key, and the coins
// stay as they were.
TEST_P(Robots, OneRobotPerClaimTheFirstNotOwned) {
  const RobotCase& c = GetParam();
  h.SetKey("Robo1", c.robo1);
  h.SetKey("Robo2", c.robo2);
  h.SetKey("Robo3", c.robo3);
  Build(true);
  claim->OnClaimPrize(2);
  EXPECT_EQ(h.Key("Robo1"), c.after1);
  EXPECT_EQ(h.Key("Robo2"), c.after2);
  EXPECT_EQ(h.Key("Robo3"), c.after3);
  EXPECT_EQ(Text(), "You got 3 Robot!");
  EXPECT_EQ(h.Key("Coins"), 0);
}

// The gap row starts from 0, 1, 1 and must fill `Robo1`, so the search begins at the lowest number
// and does not go by how many are owned.
INSTANTIATE_TEST_SUITE_P(Table, Robots,
                         ::testing::Values(RobotCase{"none owned", 0, 0, 0, 1, 0, 0},
                                           RobotCase{"the first owned", 1, 0, 0, 1, 1, 0},
                                           RobotCase{"a gap is filled first", 0, 1, 1, 1, 1, 1},
                                           RobotCase{"all owned: nothing", 1, 1, 1, 1, 1, 1}));

// A zero amount is left out of the message, giving "You got Good luck!" and not "You got 0 Good
// luck!".
TEST_F(Claim, NothingToPayAndDaysOutsideTheCalendar) {
  Build(true);
  claim->OnClaimPrize(3);
  EXPECT_EQ(Text(), "You got Good luck!");
  EXPECT_EQ(h.Key("Coins"), 0);
  // Valid days are 1 to 3, so 0 and 4 are the nearest misses on either side.
  for (int32_t day : {0, 4, -1}) {
    claim->OnClaimPrize(day);
    EXPECT_EQ(h.Key("Coins"), 0) << day;
  }
  claim->calendar.Reset();
  claim->OnClaimPrize(1);  // logged, nothing paid
  EXPECT_EQ(h.Key("Coins"), 0);
}

}  // namespace

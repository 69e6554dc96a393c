/*
 * Drives the robot garage through browsing, buying, selecting and going back, and checks both the
 * stored keys and what is on show. A typical test stores `Coins`, `CurrentRobo` or the `Robo1` to
 * `Robo3` keys, loads the garage, moves `counter` by a button or by writing it, and then acts.
 * `counter` is only the robot on show, while `CurrentRobo` is the one chosen for play. The tests
 * work through the `RobotGarage` base, so the snake garage reuses the same helpers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "game/frontend/FrontendFixture.h"
#include "game/frontend/SnakeSelection.h"

using namespace frontendtest;

namespace {

// `g()` follows the rig's reference, so it may be used only after `LoadGarage`.
class Garage : public FrontendTest {
 protected:
  Garage() = default;
  explicit Garage(GarageKind kind) : FrontendTest(FrontendSetup{.garage = kind}) {}
  RobotGarage& g() { return *rigG.garage; }
  // What the player sees of robot `robot`: its skins on the three materials, and one of the buy
  // or select buttons.
  void ExpectShown(int32_t robot, bool owned, const std::string& price) {
    EXPECT_EQ(g().counter, robot);
    EXPECT_EQ(g().roboMat->mainTexture(), "robot_" + std::to_string(robot));
    EXPECT_EQ(g().carMat->mainTexture(), "car_" + std::to_string(robot));
    EXPECT_EQ(g().bikeMat->mainTexture(), "bike_" + std::to_string(robot));
    // Exactly one of the two buttons is active. For an owned robot the callers pass "0" as the
    // price, whatever it cost.
    EXPECT_EQ(rigG.select->activeSelf(), owned);
    EXPECT_EQ(rigG.buy->activeSelf(), !owned);
    EXPECT_EQ(rigG.price->text(), price);
  }
};

// No `Robo` key is stored here, so robot 0 counts as owned without one.
TEST_F(Garage, FreshProgressShowsTheOwnedFirstRobot) {
  h.SetKey("Coins", 700);
  LoadGarage();
  ExpectShown(0, true, "0");
  EXPECT_EQ(rigG.cash->text(), "700");
  EXPECT_EQ(h.Key("GestureShowed"), 1);
}

TEST_F(Garage, StartsOnTheCurrentRobotAndGrantedRobotsShowAsOwned) {
  h.SetKey("CurrentRobo", 1);
  h.SetKey("Robo1", 1);  // as a daily reward grants it
  LoadGarage();
  ExpectShown(1, true, "0");
  g().NextBtn();
  ExpectShown(2, false, "3000");
}

struct Browse {
  int32_t from;
  bool next;
  int32_t to;
};
std::ostream& operator<<(std::ostream& o, const Browse& b) { return o << b.from << (b.next ? " next" : " previous"); }
class Browsing : public Garage, public testing::WithParamInterface<Browse> {};

TEST_P(Browsing, WrapsAtBothEnds) {
  const Browse& b = GetParam();
  LoadGarage();
  // Written directly, so each row can start at any robot without extra clicks; the count of one
  // below then belongs to the single step.
  g().counter = b.from;
  b.next ? g().NextBtn() : g().PreviousBtn();
  EXPECT_EQ(g().counter, b.to);
  EXPECT_EQ(g().roboMat->mainTexture(), "robot_" + std::to_string(b.to));
  EXPECT_EQ(Clicks(rigG.audio), 1);
}

// With four robots the first two rows cross the ends, 0 back to 3 and 3 on to 0; the others are
// plain steps.
INSTANTIATE_TEST_SUITE_P(Table, Browsing,
                         testing::Values(Browse{0, false, 3}, Browse{3, true, 0}, Browse{1, true, 2},
                                         Browse{2, false, 1}));

struct Purchase {
  const char* what;
  int32_t robot, coins;
  bool bought;
  int32_t coinsAfter;
};
std::ostream& operator<<(std::ostream& o, const Purchase& p) { return o << p.what; }
class Buying : public Garage, public testing::WithParamInterface<Purchase> {};

TEST_P(Buying, NeedsAtLeastThePrice) {
  const Purchase& p = GetParam();
  h.SetKey("Coins", p.coins);
  LoadGarage();
  g().counter = p.robot;
  // Writing `counter` changes nothing on show by itself, so the display is brought to that robot
  // before buying.
  g().CarCheck();
  g().BuyRobot();
  const std::string key = "Robo" + std::to_string(p.robot);
  EXPECT_EQ(h.Key("Coins"), p.coinsAfter);
  EXPECT_EQ(h.Key(key), p.bought ? 1 : 0);
  EXPECT_EQ(rigG.cash->text(), std::to_string(p.bought ? p.coinsAfter : p.coins));
  EXPECT_EQ(rigG.lowCash->activeSelf(), !p.bought);
  ExpectShown(p.robot, p.bought, p.bought ? "0" : std::to_string(g().prices[static_cast<size_t>(p.robot)]));
  // A purchase must not touch the keys of the other robots.
  for (int other = 1; other <= 3; ++other) {
    if (other == p.robot) continue;
    EXPECT_EQ(h.Key("Robo" + std::to_string(other)), 0);
  }
}

// The price itself is enough: 3000 - 3000 leaves 0, while 2999 is refused and kept whole. With
// plenty, 9000 - 5000 leaves 4000.
INSTANTIATE_TEST_SUITE_P(Table, Buying,
                         testing::Values(Purchase{"exactly the price", 2, 3000, true, 0},
                                         Purchase{"one coin short", 2, 2999, false, 2999},
                                         Purchase{"plenty", 3, 9000, true, 4000},
                                         Purchase{"nothing", 1, 0, false, 0}));

// The failures come at 0 and 2 seconds and the last check at 3.1. Had the second failure restarted
// the wait, the message would still be up until 5.
TEST_F(Garage, TheLowCashMessageGoesThreeSecondsAfterTheFirstFailure) {
  LoadGarage();
  g().counter = 3;
  g().BuyRobot();
  h.Seconds(2);
  g().BuyRobot();
  EXPECT_TRUE(rigG.lowCash->activeSelf());
  h.Seconds(1.1);
  EXPECT_FALSE(rigG.lowCash->activeSelf());
}

// 5000 coins would cover the price of 1500, so an unchanged balance shows that ownership stopped
// the charge, not a lack of coins.
TEST_F(Garage, AnOwnedRobotIsNeverChargedAgain) {
  h.SetKey("Coins", 5000);
  h.SetKey("Robo1", 1);
  LoadGarage();
  g().counter = 1;
  g().BuyRobot();
  EXPECT_EQ(h.Key("Coins"), 5000);
  ExpectShown(1, true, "0");
}

TEST_F(Garage, SelectingStoresTheRobotLoadsTheGameAndAsksForAnAdvert) {
  h.SetKey("Robo3", 1);
  LoadGarage();
  // Taken after loading, so only requests made by the selection are counted.
  const int ads = AdRequests();
  g().PreviousBtn();  // robot 3
  g().RoboSelected();
  EXPECT_EQ(h.Key("CurrentRobo"), 3);
  EXPECT_EQ(AdRequests(), ads + 1);
  h.Frames(1);
  EXPECT_EQ(ActiveScene(), 4);
}

// The 1500 coins buy robot 1 exactly. Buying writes `Robo1` at once, but `CurrentRobo` stays 0
// because the robot was never selected.
TEST_F(Garage, BackKeepsPurchasesButNotTheRobotOnShow) {
  h.SetKey("Coins", 1500);
  LoadGarage();
  g().NextBtn();
  g().BuyRobot();
  g().BackBt();
  h.Frames(1);
  EXPECT_EQ(ActiveScene(), 2);
  EXPECT_EQ(h.Key("Robo1"), 1);
  EXPECT_EQ(h.Key("CurrentRobo"), 0);
}

// The cast holds because this fixture builds the `SelectionController` kind. The voice replaces
// the usual click, hence the zero.
TEST_F(Garage, TappingTheRobotPlaysItsVoice) {
  LoadGarage();
  static_cast<SelectionController&>(g()).OnRoboClick();
  EXPECT_EQ(Clicks(rigG.audio, kRoboVoice), 1);
  EXPECT_EQ(Clicks(rigG.audio), 0);
}

TEST_F(Garage, AStoredRobotOutsideTheSkinsShowsTheFirstRobot) {
  // Covers a value above the range, one below it and the 32-bit limit; each pass reloads the scene
  // and so gets a fresh rig.
  for (int32_t stored : {7, -1, INT32_MAX}) {
    h.SetKey("CurrentRobo", stored);
    LoadGarage();
    ExpectShown(0, true, "0");
    EXPECT_TRUE(Warned("CurrentRobo " + std::to_string(stored) + " is outside 0..3; showing robot 0"));
    EXPECT_EQ(h.Key("CurrentRobo"), stored);  // left for the player's next choice
  }
}

class SnakeGarage : public Garage {
 protected:
  SnakeGarage() : Garage(GarageKind::Snake) {}
};

TEST_F(SnakeGarage, SelectsWithoutAnAdvert) {
  h.SetKey("Coins", 1500);
  LoadGarage();
  // Makes sure the fixture built the snake kind; without this the test could pass or fail on the
  // wrong garage.
  ASSERT_NE(dynamic_cast<SnakeSelection*>(&g()), nullptr);
  g().NextBtn();
  g().BuyRobot();
  ExpectShown(1, true, "0");
  const int ads = AdRequests();
  g().RoboSelected();
  EXPECT_EQ(AdRequests(), ads);
  EXPECT_EQ(h.Key("CurrentRobo"), 1);
  h.Frames(1);
  EXPECT_EQ(ActiveScene(), 4);
}

}  // namespace

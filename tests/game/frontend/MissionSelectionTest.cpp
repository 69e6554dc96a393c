/*
 * Loads the mission picker scene with chosen stored progress and checks which buttons open, which
 * level number a button sets and how the city scene is reached. Keys are written first,
 * LoadSelection then brings the scene up, and frames or seconds are run where a result needs time.
 * The first picker holds its city back until a bar has filled, while the third switches at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/frontend/FrontendFixture.h"
#include "game/progress/GlobalScripts.h"

using namespace frontendtest;

namespace {

class Picker : public FrontendTest {
 public:
  explicit Picker(int which, FrontendSetup s = {}) : FrontendTest(With(which, s)) {}
  static FrontendSetup With(int which, FrontendSetup s) {
    s.tierPicker = which;
    return s;
  }
  // Button numbers run from 1 while levelsContent is indexed from 0; passing 0 would wrap to a
  // huge size_t.
  engine::GameObject& Tier(int k) { return *rigS.tiers->levelsContent[static_cast<size_t>(k - 1)]; }
  // A button counts as open when it is usable and its first child is hidden, so it needs at least
  // one child.
  bool Open(int k) { return Usable(Tier(k)) && !Tier(k).transform().GetChild(0)->gameObject().activeSelf(); }
};

struct ClampCase {
  int which;
  const char* key;
  int32_t stored;
  int32_t open;
  const char* logLine;
  int pulsing;  // button that pulses, 0: none
};
std::ostream& operator<<(std::ostream& o, const ClampCase& c) { return o << c.key << "=" << c.stored; }

class PickerStart : public testing::TestWithParam<ClampCase> {};

// One picker per case, so the fixture is built inside the test.
class PickerOf : public Picker {
 public:
  explicit PickerOf(int which) : Picker(which) {}
  // testing::Test declares TestBody pure virtual, so an override is needed to create the fixture
  // as a local object.
  void TestBody() override {}
};

TEST_P(PickerStart, ClampsItsKeyAndOpensThatManyButtons) {
  const ClampCase& c = GetParam();
  PickerOf p(c.which);
  p.h.SetKey(c.key, c.stored);
  p.LoadSelection();
  p.h.Frames(1);
  EXPECT_EQ(p.h.Key(c.key), c.open);
  EXPECT_EQ(p.rigS.tiers->levelOpen, c.open);
  // The log shows the stored number before clamping: 9 in Tank2 logs 9, while the key is rewritten
  // to 5.
  EXPECT_TRUE(engine::log::Contains(std::string(c.logLine) + std::to_string(c.stored)));
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(p.Open(k), k <= c.open) << "button " << k;
    EXPECT_EQ(FrontendTest::Pulsing(p.Tier(k)), k == c.pulsing) << "button " << k;
  }
}

// Values are held to 1..5: 0 and -4 become 1, 9 becomes 5. Pickers 1 and 2 pulse the highest open
// button; picker 3 pulses none.
INSTANTIATE_TEST_SUITE_P(Table, PickerStart,
                         testing::Values(ClampCase{1, "Tank1", 0, 1, "Open Tanks1 Level: ", 1},
                                         ClampCase{1, "Tank1", 3, 3, "Open Tanks1 Level: ", 3},
                                         ClampCase{2, "Tank2", 9, 5, "Open Truck2 Level: ", 5},
                                         ClampCase{2, "Tank2", -4, 1, "Open Truck2 Level: ", 1},
                                         ClampCase{3, "Tank3", 5, 5, "Open Truck1 Level: ", 0},
                                         ClampCase{3, "Tank3", 2, 2, "Open Truck1 Level: ", 0}));

struct IndexCase {
  int which;
  std::array<int32_t, 6> index;
};

TEST(PickerButtons, SetTheirFixedLevelNumbers) {
  // Button k of picker w gives (w - 1) * 5 + (k - 1), so neighbours overlap: picker 2, button 6
  // and picker 3, button 1 both give 10.
  const IndexCase cases[] = {{1, {0, 1, 2, 3, 4, 5}}, {2, {5, 6, 7, 8, 9, 10}}, {3, {10, 11, 12, 13, 14, 15}}};
  static const char* kOps[] = {"OnBtnLevel1", "OnBtnLevel2", "OnBtnLevel3",
                               "OnBtnLevel4", "OnBtnLevel5", "OnBtnLevel6"};
  for (const IndexCase& c : cases) {
    for (int k = 1; k <= 6; ++k) {
      // A new fixture per button, so that a click or overlay from an earlier press cannot satisfy
      // the checks.
      PickerOf p(c.which);
      p.h.SetKey("Tank" + std::to_string(c.which), 5);
      p.LoadSelection();
      ASSERT_TRUE(p.rigS.tiers->CallOperation(kOps[k - 1]));
      EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.index[static_cast<size_t>(k - 1)])
          << "picker " << c.which << ", button " << k;
      EXPECT_TRUE(p.rigS.tierLoading->activeSelf());
      EXPECT_EQ(p.Clicks(p.rigS.tierAudio), 1);
    }
  }
}

class FirstPicker : public Picker {
 protected:
  FirstPicker() : Picker(1) {}
};

TEST_F(FirstPicker, TheCityShowsOnlyOnceTheBarHasFilledForTwentySeconds) {
  LoadSelection();
  rigS.tiers->OnBtnLevel1();
  h.Seconds(10);
  EXPECT_EQ(ActiveScene(), 2);
  EXPECT_NEAR(rigS.bar->value(), 0.5f, 0.01f);
  EXPECT_EQ(rigS.barText->text(), "<size=35>50%</size>");
  // 19.8 of the 20 seconds have now passed; the bounded wait below covers the last 0.2.
  h.Seconds(9.8);
  EXPECT_EQ(ActiveScene(), 2);  // loaded long ago, held back for the bar
  EXPECT_TRUE(rigS.tierLoading->activeSelf());
  EXPECT_TRUE(h.FramesUntil([&] { return ActiveName() == "The City 1"; }, 60));
  EXPECT_TRUE(engine::log::Contains("Pro :"));
}

TEST_F(FirstPicker, BackGoesToThePreviousScene) {
  LoadSelection();
  rigS.tiers->OnBtnBack();
  h.Frames(1);
  EXPECT_EQ(ActiveScene(), 1);
}

class ThirdPicker : public Picker {
 protected:
  ThirdPicker() : Picker(3) {}
};

TEST_F(ThirdPicker, LoadsItsCityAtOnceAndItsBackKeyOnlyClicksOnTheDesktop) {
  LoadSelection();
  engine::Input::InjectKey("escape", true);
  h.Frames(1);
  engine::Input::InjectKey("escape", false);
  h.Frames(2);
  EXPECT_EQ(Clicks(rigS.tierAudio), 1);
  EXPECT_EQ(ActiveScene(), 2);
  // No bar here: one frame later the city is active, and 12 is the third entry of this picker's
  // 10..15.
  rigS.tiers->OnBtnLevel3();
  EXPECT_TRUE(rigS.tierLoading->activeSelf());
  h.Frames(1);
  EXPECT_EQ(ActiveName(), "The City 3");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 12);
}

class NoCities : public Picker {
 protected:
  NoCities() : Picker(2, FrontendSetup{.withCities = false}) {}
};

TEST_F(NoCities, AMissingCityIsLoggedAndTheOverlayGoesDown) {
  LoadSelection();
  rigS.tiers->OnBtnLevel1();
  h.Frames(5);
  EXPECT_FALSE(rigS.tierLoading->activeSelf());
  EXPECT_EQ(ActiveScene(), 2);
  EXPECT_TRUE(Warned("the build has no scene named 'The City 1'; staying here"));
}

}  // namespace

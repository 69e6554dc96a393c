// The main menu's five-step bars, clicks, links and quit panel, on a small menu fixture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/frontend/MenuController.h"

namespace {

using engine::AudioListener;
using engine::GameObject;

// Holds a canvas with the menu, its audio source, both bar sets and a hidden quit panel, plus an
// ad manager for the quit test.
class Menu : public ::testing::Test {
 protected:
  // May be called again in the same test to enter the menu anew; `menu` then points to the new
  // controller. A count other than five gives both sets the wrong size.
  void Build(size_t barsPerSet = 5) {
    h.Fixture([&, barsPerSet] {
      GameObject& ads = GameObject::Create("ADManager");
      ads.AddComponent<ADManager>();
      GameObject& canvas = GameObject::Create("Canvas");
      auto& audio = canvas.AddComponent<engine::AudioSource>();
      auto& m = canvas.AddComponent<MenuController>();
      m.soundSource = &audio;
      m.buttonSound = engine::sounds::Stock(engine::sounds::kClick);
      GameObject& coins = GameObject::Create("Coins", &canvas.transform());
      m.coinsText = &coins.AddComponent<engine::Text>();
      GameObject& exit = GameObject::Create("ExitPanel", &canvas.transform());
      exit.SetActive(false);
      m.exitPanel = &exit;
      for (size_t i = 0; i < barsPerSet; ++i) {
        m.volumeBars.emplace_back(&GameObject::Create("V" + std::to_string(i), &canvas.transform()));
        m.volumeBars2.emplace_back(&GameObject::Create("S" + std::to_string(i), &canvas.transform()));
      }
      // One plain link, one with a scheme that must be refused, and one in capitals that must
      // still be accepted.
      m.rateUsUrl = "https://store.example/ironshift";
      m.moreAppsUrl = "file:///etc/passwd";
      m.privacyUrl = "HTTPS://example.org/privacy";
      menu = &m;
    });
    h.Frames(1);
  }
  // The fixture leaves new bars active, so an unlit bar is one that the menu switched off.
  static int Lit(const std::vector<engine::Ref<GameObject>>& bars) {
    int n = 0;
    for (const auto& b : bars) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  // Counts over the whole audio system and not one source, so clicks made before a second `Build`
  // may be included.
  int Clicks() {
    int n = 0;
    for (const auto& p : h.engine().System<engine::AudioSystem>().plays()) n += p.clip == engine::sounds::kClick;
    return n;
  }

  engine::test::Harness h;
  engine::Ref<MenuController> menu;
};

// `start` is the level before any press; `lit` and `level` are what remains after all of them.
struct BarCase {
  const char* what;
  float start;
  int minus, plus;  // presses, minus first
  int lit;
  float level;
};
std::ostream& operator<<(std::ostream& o, const BarCase& c) { return o << c.what; }

const BarCase kBarCases[] = {
    {"plus at the top stays full", 1, 0, 1, 5, 1},
    {"one step down lights four", 1, 1, 0, 4, 0.8f},
    {"two steps down", 1, 2, 0, 3, 0.6f},
    // 32-bit sums from 1 land at 0.4000000358 and 0.2000000328, just above their bars' steps.
    {"three steps down lights two", 1, 3, 0, 2, 0.4f},
    {"four steps down lights one", 1, 4, 0, 1, 0.2f},
    {"five steps down lights none", 1, 5, 0, 0, 0},
    {"minus at the bottom stays empty", 0, 1, 0, 0, 0},
    {"one step up from empty", 0, 0, 1, 1, 0.2f},
    {"four steps up from empty", 0, 0, 4, 4, 0.8f},
    {"five steps up reach the end", 0, 0, 5, 5, 1},
    {"down three and back up two", 1, 3, 2, 4, 0.8f},
    {"a level off the grid keeps its place", 0.5f, 0, 1, 4, 0.7f},
};

// One table serves both the master volume and the sound level, which keeps the two sets of buttons
// to the same rules.
class Bars : public Menu, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bars, VolumeStepsLightAsManyBarsAsTheLevel) {
  const BarCase& c = GetParam();
  Build();
  // The volume is static and outlives the scene, so each case sets its own start.
  AudioListener::SetVolume(c.start);
  for (int i = 0; i < c.minus; ++i) menu->VolumeMinus();
  for (int i = 0; i < c.plus; ++i) menu->VolumePlus();
  EXPECT_FLOAT_EQ(AudioListener::volume(), c.level);
  EXPECT_EQ(Lit(menu->volumeBars), c.lit);
  // The helper must agree with the bars on show for the same level.
  EXPECT_EQ(MenuController::LitBars(AudioListener::volume()), c.lit);
}

TEST_P(Bars, SoundStepsLightAsManyBarsAsTheLevel) {
  const BarCase& c = GetParam();
  Build();
  // Set after `Build`, because entering the menu puts the counter back to 1 and would wipe the
  // starting level.
  menu->soundCounter = c.start;
  for (int i = 0; i < c.minus; ++i) menu->SoundMinus();
  for (int i = 0; i < c.plus; ++i) menu->SoundPlus();
  EXPECT_FLOAT_EQ(menu->soundCounter, c.level);
  EXPECT_EQ(Lit(menu->volumeBars2), c.lit);
}

INSTANTIATE_TEST_SUITE_P(Table, Bars, ::testing::ValuesIn(kBarCases));

// The volume and the stopped time scale are set before `Build` to show what entering does with
// each: 0.6 is kept and lights three bars, while the time scale goes back to 1.
TEST_F(Menu, StartShowsCoinsRefreshesBothSetsWithTwoClicksAndRestoresTheSound) {
  h.SetKey("Coins", 1750);
  AudioListener::SetVolume(0.6f);
  engine::Time::SetTimeScale(0);  // a level's results leave the game stopped
  Build();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(menu->coinsText->text(), "1750");
  EXPECT_EQ(Lit(menu->volumeBars), 3);
  EXPECT_EQ(Lit(menu->volumeBars2), 5);
  EXPECT_EQ(Clicks(), 2);
  // Sound down to nothing, then the menu is entered again: all five are lit again, and the
  // master volume is as the player left it.
  for (int i = 0; i < 5; ++i) menu->SoundMinus();
  EXPECT_EQ(Lit(menu->volumeBars2), 0);
  Build();
  EXPECT_FLOAT_EQ(menu->soundCounter, 1);
  EXPECT_EQ(Lit(menu->volumeBars2), 5);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
}

TEST_F(Menu, ASetWithTooFewBarsIsLoggedAndLeftAlone) {
  // Clears older messages, so the warning found below comes from this test.
  engine::log::ClearRecent();
  Build(3);
  menu->VolumeMinus();
  // All three bars are still active after a step down, so a set of the wrong size is not lit in
  // part.
  EXPECT_EQ(Lit(menu->volumeBars), 3);
  EXPECT_TRUE(engine::log::Contains("volumeBars has 3 segments, 5 expected", engine::LogLevel::Warning));
}

TEST_F(Menu, LinksOpenOnlyHttpAddresses) {
  Build();
  engine::log::ClearRecent();
  menu->RateUs();
  menu->MoreApps();
  menu->Privacy();
  const std::vector<std::string> opened = engine::Application::openedUrls();
  // Comparing the whole list checks the order as well, and that the refused link never reached the
  // platform.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/ironshift", "HTTPS://example.org/privacy"}));
  EXPECT_TRUE(engine::log::Contains("MenuController.MoreApps: link 'file:///etc/passwd' is not an http or https",
                                    engine::LogLevel::Warning));
  // The refused link clicks too, so three presses give three clicks although only two addresses
  // open.
  EXPECT_EQ(Clicks(), 2 + 3);  // the two of the start, then one per press
}

TEST_F(Menu, ExitOpensTheQuestionThenAsksForAnAdvert) {
  Build();
  // Exit must add exactly one request, whatever the count was before.
  const int before = ADManager::instance->interstitialRequests;
  menu->Exit();
  EXPECT_TRUE(menu->exitPanel->activeSelf());
  EXPECT_EQ(ADManager::instance->interstitialRequests, before + 1);
  menu->ExitNo();
  EXPECT_FALSE(menu->exitPanel->activeSelf());
  // Checked between the two answers, so the quit request at the end can come only from `ExitYes`.
  EXPECT_FALSE(h.engine().quitRequested());
  menu->ExitYes();
  EXPECT_TRUE(h.engine().quitRequested());
}

}  // namespace

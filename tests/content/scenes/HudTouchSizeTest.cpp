// The gameplay HUD under a thumb on every kind of screen: each control is at least 48 dp on each
// side (px x 160 / dpi) and inside the safe area, the controls shown together never overlap, and
// a finger on the middle of each one reaches it, from a small old phone to a desktop window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "content/ui/HudTouchCheck.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/input/Input.h"
#include "game/ads/ADManager.h"
#include "game/player/RoboEffectsController.h"
#include "game/player/TutorialController.h"
#include "packages/gamepad/TouchPad.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace scenetest {
namespace {

using engine::UiSystem;
using engine::Vector2;

// Float rounding at a screen where the canvas scale sits exactly on its minimum.
constexpr float kThumbDp = 48 - 1e-3f;

struct Screen {
  const char* name;
  int w, h;
  float dpi;
  UiSystem::PixelRect safe;  // width 0: the whole screen
  // The menus' rows keep a thumb's touch target apart; a screen 2 inches tall has no room for
  // six rows of 48 dp and is held to the drawn layout only.
  bool menuThumbs = true;
};

// Phones in landscape, their notch and rounded corners on the short sides.
const Screen kScreens[] = {
    {"phone 2400x1080 at 420, notch", 2400, 1080, 420, {110, 0, 2220, 1080}},
    {"phone 2400x1080 at 480", 2400, 1080, 480, {}},
    // A phone's browser page of 844x390 CSS px at ratio 3: the page draws at 1.5 pixels a CSS pixel.
    {"phone page 844x390, canvas 1266x585 at 240", 1266, 585, 240, {}},
    {"phone 3200x1440 at 515, notch and corners", 3200, 1440, 515, {150, 30, 2900, 1380}},
    {"hd phone 1280x720 at 320", 1280, 720, 320, {}},
    {"small 800x480 at 240", 800, 480, 240, {}, false},
    {"old 480x320 at 160", 480, 320, 160, {}, false},
    {"tablet 2048x1536 at 264", 2048, 1536, 264, {}},
    {"desktop 1280x720 at 96", 1280, 720, 96, {}},
    {"desktop 1920x1080 at 96", 1920, 1080, 96, {}},
    {"window 1280x720, no density reported", 1280, 720, 0, {}},
};

// Groups of the HUD that are on screen at once: a form's controls with the gamepad panel and the
// shared buttons, or one dialog.
const std::vector<std::vector<std::string>> kShownTogether = {
    {"RobotControls", "CF2Panel", "SharedControls", "PauseButton"},
    {"CarControls", "CarControls2", "CF2Panel", "SharedControls", "PauseButton"},
    {"BikeControls", "CF2Panel", "SharedControls", "PauseButton"},
    {"SuccessPanel"},
    {"FailedPanel"},
    {"PausedPanel"},
};

struct Control {
  std::string path, group;
  engine::UiQuad quad;
  bool lookPad;
};

class HudTouchSize : public SceneTest {
 protected:
  void SetUp() override { LoadGameplay(2); }
  void TearDown() override {
    engine::Screen::Current().width = 1280;
    engine::Screen::Current().height = 720;
  }

  void Use(const Screen& s) {
    engine::Screen::Current().width = s.w;
    engine::Screen::Current().height = s.h;
    UiSystem::Current().SetSafeArea(s.safe.x, s.safe.y, s.safe.w, s.safe.h);
    UiSystem::Current().SetDisplayDpi(s.dpi);
  }

  // Every control of the HUD, shown or not, with the canvas child it belongs to.
  std::vector<Control> Controls() {
    std::vector<Control> out;
    engine::GameObject& canvas = Object("Canvas");
    for (engine::Selectable* s : canvas.GetComponentsInChildren<engine::Selectable>(true)) {
      Control c;
      const engine::Transform* t = &s->transform();
      for (; t->parent() && &t->parent()->gameObject() != &canvas; t = t->parent())
        c.path = "/" + t->gameObject().name() + c.path;
      c.group = t->gameObject().name();
      c.path = c.group + c.path;
      c.quad = *UiSystem::Current().ScreenQuad(*s->gameObject().GetComponent<engine::RectTransform>());
      c.lookPad = dynamic_cast<packages::gamepad::TouchPad*>(s) != nullptr;
      out.push_back(c);
    }
    return out;
  }
};

TEST_F(HudTouchSize, EveryControlIsAThumbWideInsideTheSafeAreaAndClearOfTheOthers) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Use(s);
    const float dpi = UiSystem::Current().displayDpi();
    const UiSystem::PixelRect safe = UiSystem::Current().SafeAreaOn(s.w, s.h);
    const std::vector<Control> controls = Controls();
    ASSERT_GE(controls.size(), 20u);  // the gamepad, three forms' buttons, the dialogs' buttons
    for (const Control& c : controls) {
      const Vector2 size = c.quad.Size();
      EXPECT_GE(size.x * 160 / dpi, kThumbDp) << c.path;
      EXPECT_GE(size.y * 160 / dpi, kThumbDp) << c.path;
      EXPECT_GE(c.quad.Min().x, safe.x - 0.5f) << c.path;
      EXPECT_GE(c.quad.Min().y, safe.y - 0.5f) << c.path;
      EXPECT_LE(c.quad.Max().x, safe.x + safe.w + 0.5f) << c.path;
      EXPECT_LE(c.quad.Max().y, safe.y + safe.h + 0.5f) << c.path;
      const bool grouped = std::any_of(kShownTogether.begin(), kShownTogether.end(), [&](const auto& set) {
        return std::find(set.begin(), set.end(), c.group) != set.end();
      });
      EXPECT_TRUE(grouped) << c.path << " is in no group this test knows";
    }
    for (const auto& set : kShownTogether)
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
          const Control &a = controls[i], &b = controls[j];
          auto in = [&](const Control& c) { return std::find(set.begin(), set.end(), c.group) != set.end(); };
          if (!in(a) || !in(b) || a.lookPad || b.lookPad) continue;
          const bool apart = a.quad.Max().x <= b.quad.Min().x + 0.5f || b.quad.Max().x <= a.quad.Min().x + 0.5f ||
                             a.quad.Max().y <= b.quad.Min().y + 0.5f || b.quad.Max().y <= a.quad.Min().y + 0.5f;
          EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
        }
  }
}

TEST_F(HudTouchSize, AFingerOnEachShownControlReachesItOnEveryScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Use(s);
    int shown = 0;
    for (engine::Selectable* c : Object("Canvas").GetComponentsInChildren<engine::Selectable>(false)) {
      if (dynamic_cast<packages::gamepad::TouchPad*>(c) || !c->IsInteractable()) continue;
      const engine::UiQuad q = *UiSystem::Current().ScreenQuad(*c->gameObject().GetComponent<engine::RectTransform>());
      const Vector2 centre{q.Center().x, static_cast<float>(s.h) - q.Center().y};
      EXPECT_EQ(UiSystem::Current().HitTest(centre).control, c) << c->gameObject().name();
      ++shown;
    }
    EXPECT_GE(shown, 7);  // the joystick, RUN, the robot's five buttons, the shared ones
    // The console's own measure agrees.
    const content::HudTouchCheck check = content::HudTouchCheck::Measure(Object("Canvas"));
    EXPECT_GE(check.smallestDp, kThumbDp);
    EXPECT_EQ(check.outsideSafeArea, 0);
    EXPECT_EQ(check.overlapping, 0);
  }
}

// The scaled layout keeps the thumb's rule: a finger dragged from the stick across RUN onto KICK
// stays the stick's, fires nothing and leaves nothing held once lifted.
TEST_F(HudTouchSize, AFingerSlidingFromTheStickOntoAButtonOnAPhoneNeitherSticksNorFires) {
  Use(kScreens[0]);
  auto& pad = packages::gamepad::VirtualGamepad::Get();
  const Vector2 stick = Centre("Canvas/CF2Panel/playerjoystick");
  const Vector2 kick = Centre("AttackKick");
  engine::Input::BeginTouch(4, stick);
  h.Frames(2);
  bool fired = false;
  for (int i = 1; i <= 12; ++i) {
    engine::Input::MoveTouch(4, stick + (kick - stick) * (static_cast<float>(i) / 12));
    h.Frames(1);
    for (const char* b : {"Attack1", "Attack2", "Attack3", "Run"}) fired |= pad.GetButton(b);
  }
  engine::Input::EndTouch(4);
  h.Frames(2);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(Get<RoboEffectsController>("Robot").inAttack);
  EXPECT_EQ(pad.GetAxis("Horizontal"), 0);
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);
  // Put down on KICK itself, it kicks.
  engine::Input::BeginTouch(5, kick);
  h.Frames(2);
  engine::Input::EndTouch(5);
  h.Frames(1);
  EXPECT_TRUE(Get<RoboEffectsController>("Robot").inAttack);
}

// Every canvas of every scene, as an eye and a thumb meet it on each of those screens: no text
// leaves its panel or is cut by the screen, no text or control lies under a banner or meets
// another, and every control takes a finger on at least 48 dp clear of the others' and on screen.
// The two top banners stay up for the whole run, so each front-end scene is entered from the
// splash, which brings up the ad manager, as a player enters it.
class ScreenLayout : public SceneTest {
 public:
  // The banners load in a second of real time.
  void FromSplash(int buildIndex) {
    Load(0);
    NoCap();
    h.Seconds(1.5);
    if (buildIndex != 0) Load(buildIndex);
  }
  void Play(int level, bool start = true) {
    LoadGameplay(level, start);
    NoCap();
    h.Seconds(1.5);
  }
  // Every advert a screen asks for comes, so its layout is measured over it too.
  void NoCap() {
    if (ADManager::instance) ADManager::instance->frequencyCap = false;
  }
  // A full-screen advert, once its close button comes.
  void CloseAdvert() {
    ASSERT_NE(h.Find("HouseAdvert"), nullptr) << "no advert came";
    h.Seconds(3.2);
    ASSERT_TRUE(h.Press("HouseAdvert/Card/Close"));
    h.Frames(2);
  }
  void Tap(std::string_view path) {
    ASSERT_TRUE(h.Press(path)) << path << " did not click";
    h.Frames(2);
  }
  // Skipping asks for an advert.
  void SkipCutScene() {
    Tap("SkipButton");
    CloseAdvert();
    ASSERT_TRUE(Active("Tutorial"));
  }
  void Change(const char* button) {
    Tap(button);
    h.Seconds(4);  // the change plays out
  }
  TutorialController& Tutorial() { return Get<TutorialController>("Tutorial"); }
  void Frames(int n) { h.Frames(n); }
  void Seconds(double s) { h.Seconds(s); }
  void SetKey(const char* key, int value) { h.SetKey(key, value); }
  void KillIt(const char* path) { Kill(path); }
  bool Shows(const char* path) { return Active(path); }

 protected:
  void TearDown() override {
    engine::Screen::Current().width = 1280;
    engine::Screen::Current().height = 720;
  }

  void ExpectClearOnEveryScreen() {
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(s.name);
      engine::Screen::Current().width = s.w;
      engine::Screen::Current().height = s.h;
      UiSystem::Current().SetSafeArea(s.safe.x, s.safe.y, s.safe.w, s.safe.h);
      UiSystem::Current().SetDisplayDpi(s.dpi);
      const content::LayoutCheck check = content::LayoutCheck::Measure();
      std::string faults;
      int counted = check.total();
      if (!s.menuThumbs) counted -= check.touchOverlap;
      for (const std::string& f : check.faults)
        if (s.menuThumbs || f.find("share where a finger") == std::string::npos) faults += "\n  " + f;
      EXPECT_EQ(counted, 0) << faults;
    }
  }
};

struct Shown {
  const char* name;
  std::function<void(ScreenLayout&)> reach;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.name; }

class EveryCanvas : public ScreenLayout, public ::testing::WithParamInterface<Shown> {};

const Shown kShown[] = {
    {"SplashWithTheConsentPanel", [](ScreenLayout& t) { t.FromSplash(0); }},
    {"MainMenu", [](ScreenLayout& t) { t.FromSplash(1); }},
    {"MainMenuQuitQuestion",
     [](ScreenLayout& t) {
              t.FromSplash(1);
       t.Tap("ExitButton");
       t.CloseAdvert();
     }},
    {"MainMenuPrivacyPolicy",
     [](ScreenLayout& t) {
              t.FromSplash(1);
       t.Tap("PrivacyButton");
     }},
    {"DailyRewardsBeforeTheClaim",
     [](ScreenLayout& t) {
              t.FromSplash(1);
       t.Tap("DailyRewardButton");
     }},
    {"DailyRewardPaid",
     [](ScreenLayout& t) {
              t.FromSplash(1);
       t.Tap("DailyRewardButton");
       t.Tap("ClaimButton");
       t.CloseAdvert();
     }},
    {"DailyRewardsAfterTheClaim",
     [](ScreenLayout& t) {
              t.FromSplash(1);
       t.Tap("DailyRewardButton");
       t.Tap("ClaimButton");
       t.CloseAdvert();
       t.Tap("RewardOk");
       t.Tap("DailyRewardButton");
     }},
    {"ModePanel", [](ScreenLayout& t) { t.FromSplash(2); }},
    {"LevelPanel",
     [](ScreenLayout& t) {
              t.SetKey("LevelLock1", 4);
       t.FromSplash(2);
       t.Tap("NextButton");
       t.CloseAdvert();
     }},
    {"Challenges",
     [](ScreenLayout& t) {
              t.FromSplash(2);
       t.Tap("ChallengesButton");
     }},
    {"Garage", [](ScreenLayout& t) { t.FromSplash(3); }},
    {"GarageTooFewCoins",
     [](ScreenLayout& t) {
              t.FromSplash(3);
       t.Tap("NextButton");
       t.Tap("BuyButton");
     }},
    {"DroneVR", [](ScreenLayout& t) { t.FromSplash(5); }},
    {"TheCity1", [](ScreenLayout& t) { t.FromSplash(6); }},
    {"TheCity3", [](ScreenLayout& t) { t.FromSplash(7); }},
    {"Level1OpeningCutScene", [](ScreenLayout& t) { t.Play(1); }},
    {"Level2Briefing", [](ScreenLayout& t) { t.Play(2, false); }},
    {"RobotInPlay", [](ScreenLayout& t) { t.Play(2); }},
    {"MissionDialog",
     [](ScreenLayout& t) {
              t.Play(2);
       t.Tap("MissionButton");
     }},
    {"CarInPlay",
     [](ScreenLayout& t) {
              t.Play(2);
       t.Change("RobotToCar");
     }},
    {"BikeInPlay",
     [](ScreenLayout& t) {
              t.Play(2);
       t.Change("RobotToBike");
     }},
    {"TutorialSpecialStep",
     [](ScreenLayout& t) {
              t.Play(1);
       t.SkipCutScene();
     }},
    {"TutorialRunStep",
     [](ScreenLayout& t) {
              t.Play(1);
       t.SkipCutScene();
       t.Tutorial().OnBulletBt();
       t.Frames(2);
     }},
    {"TutorialKickStep",
     [](ScreenLayout& t) {
              t.Play(1);
       t.SkipCutScene();
       t.Tutorial().OnBulletBt();
       t.Tutorial().OnAttack1Bt();
       t.Tutorial().OnAttack2Bt();
       t.Frames(2);
     }},
    {"TutorialCarStep",
     [](ScreenLayout& t) {
              t.Play(1);
       t.SkipCutScene();
       t.Tutorial().OnBulletBt();
       t.Tutorial().OnAttack1Bt();
       t.Tutorial().OnAttack2Bt();
       t.Tutorial().OnCarBt();
       t.Frames(2);
     }},
    {"ObjectiveHintAfterTheTutorial",
     [](ScreenLayout& t) {
              t.Play(1);
       t.SkipCutScene();
       t.Tutorial().StartTime();
       t.Frames(2);
       ASSERT_TRUE(t.Shows("ObjectiveHint"));
     }},
    {"DestroyedBannerOverTheObjectiveHint",
     [](ScreenLayout& t) {
              t.Play(1);
       t.SkipCutScene();
       t.Tutorial().StartTime();
       t.Frames(2);
       ASSERT_TRUE(t.Shows("ObjectiveHint"));
       t.KillIt("Robot");
       t.Frames(2);
       ASSERT_TRUE(t.Shows("FailAnim"));
     }},
    {"MissionFailed",
     [](ScreenLayout& t) {
              t.Play(2);
       t.KillIt("Robot");
       t.Seconds(8);
       ASSERT_TRUE(t.Shows("FailedPanel"));
     }},
    {"Paused",
     [](ScreenLayout& t) {
              t.Play(2);
       t.Tap("PauseButton");
     }},
};

TEST_P(EveryCanvas, NoTextLeavesItsPanelOrMeetsABannerOrAnotherTextOrControl) {
  GetParam().reach(*this);
  if (HasFatalFailure()) return;
  ExpectClearOnEveryScreen();
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryCanvas, ::testing::ValuesIn(kShown),
                         [](const ::testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest

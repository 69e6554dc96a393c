// The back key (Esc, the gamepad's Start and B, a phone's back key) on every screen, losing focus
// in play, and the music loops of the menus and of play.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "content/scenes/ScreenExtras.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/input/BackRequest.h"
#include "game/ads/AdvertCap.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/level/TimeController.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace scenetest {
namespace {

class BackKey : public SceneTest {
 protected:
  // A press and release of the key, as the window delivers it.
  void Tap(const char* key) {
    engine::Input::InjectKey(key, true);
    h.Frames(1);
    engine::Input::InjectKey(key, false);
    h.Frames(1);
  }
  void Back() { Tap("escape"); }
  engine::AudioSource& Music() { return Get<engine::AudioSource>(content::kMusicObject); }
};

struct Step {
  int scene;
  const char* first;  // pressed before the back key, or null
  int to;             // the scene after it
  const char* shown;  // an object the back key opened, or null
  int frames = 1;
};

TEST_F(BackKey, GoesBackOneScreenAsTheScreensOwnButtonsDo) {
  const Step steps[] = {
      {0, nullptr, 0, nullptr},             // the splash has nowhere to go back to
      {1, nullptr, 1, "ExitPanel"},         // the main menu asks whether to quit
      {2, nullptr, 1, nullptr},             // the mode panel
      {2, "NextButton", 2, "BackButton"},   // the level panel, back to the mode panel
      {2, "ChallengesButton", 1, nullptr},  // the challenge lists
      {3, nullptr, 2, nullptr},             // the garage
      {5, nullptr, 1, nullptr, 50},         // the drone yard, after its two seconds
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.scene) + (s.first ? std::string(" after ") + s.first : ""));
    Load(s.scene);
    if (s.first) ASSERT_TRUE(h.Press(s.first));
    h.Frames(1);
    Back();
    h.Frames(s.frames);
    EXPECT_EQ(ActiveScene(), s.to);
    if (s.shown) EXPECT_TRUE(Active(s.shown));
  }
}

TEST_F(BackKey, ClosesTheMainMenusDialogsBeforeAskingToQuit) {
  Load(1);
  ASSERT_TRUE(h.Press("PrivacyButton"));
  h.Frames(1);
  ASSERT_TRUE(Active("PrivacyText"));
  Back();
  EXPECT_FALSE(Active("PrivacyText"));
  EXPECT_FALSE(Active("ExitPanel"));
  Back();
  EXPECT_TRUE(Active("ExitPanel"));
  Back();  // a second back stays in the game
  EXPECT_FALSE(Active("ExitPanel"));
  EXPECT_FALSE(h.engine().quitRequested());
}

TEST_F(BackKey, ClosesTheAdvertOnceItCanBeClosed) {
  Load(0);  // the ad manager comes with the splash
  h.SetKey(kFirstLevelStartedKey, 1);  // a player who has played a level: the quit question may bring one
  Load(1);
  h.Seconds(5);  // the advert networks have an advert ready
  Back();
  ASSERT_TRUE(Active("ExitPanel"));
  ASSERT_TRUE(h.Find("HouseAdvert")) << "the quit question comes with an advert";
  Back();  // the close box is still counting down
  EXPECT_TRUE(h.Find("HouseAdvert"));
  EXPECT_TRUE(Active("ExitPanel"));
  h.Seconds(3.1);
  Back();
  h.Frames(1);
  EXPECT_FALSE(h.Find("HouseAdvert"));
  EXPECT_TRUE(Active("ExitPanel"));
  Back();
  EXPECT_FALSE(Active("ExitPanel"));
}

TEST_F(BackKey, DoesNothingBehindTheLoadingCover) {
  Load(2);
  ASSERT_TRUE(h.Press("NextButton"));
  h.Frames(1);
  ASSERT_TRUE(h.Press("PlayButton"));
  h.Frames(1);
  ASSERT_TRUE(Active("Loading"));
  Back();
  EXPECT_TRUE(h.FramesUntil([&] { return ActiveScene() == 3; }, 200)) << "the garage still loads";
}

TEST_F(BackKey, PausesPlayAndResumesItWithEveryBackKey) {
  for (const char* key : {"escape", "joystick button 7"}) {
    SCOPED_TRACE(key);
    LoadGameplay(2);
    h.Frames(2);
    Tap(key);
    EXPECT_TRUE(Active("PausedPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(TimeController::isGamePaused);
    const std::string held = TextOf("TimeText");
    h.Seconds(2);
    EXPECT_EQ(TextOf("TimeText"), held);
    Tap(key);
    EXPECT_FALSE(Active("PausedPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Active("RobotControls"));
  }
}

TEST_F(BackKey, IsNotAnsweredDuringTheBriefingNorOnTheResults) {
  LoadGameplay(1, false);
  h.Frames(2);
  Back();
  h.engine().ApplicationPause(true);
  h.engine().ApplicationPause(false);
  h.Frames(1);
  EXPECT_FALSE(Active("PausedPanel")) << "the briefing holds the level already";
  EXPECT_TRUE(Active("MissionBriefing"));

  LoadGameplay(1);
  for (const std::string& droid : DroidsOf(1)) Kill(droid);
  h.Seconds(8);
  ASSERT_TRUE(Active("SuccessPanel"));
  Back();
  EXPECT_FALSE(Active("PausedPanel"));
  EXPECT_TRUE(Active("SuccessPanel"));
}

TEST_F(BackKey, LosingFocusPausesPlayUntilThePlayerResumes) {
  LoadGameplay(2);
  h.Frames(2);
  h.engine().ApplicationPause(true);
  EXPECT_TRUE(Active("PausedPanel"));
  h.engine().ApplicationPause(false);
  h.Seconds(3);
  EXPECT_TRUE(Active("PausedPanel")) << "never resumed by itself";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Losing focus again while paused changes nothing; the player resumes.
  h.engine().ApplicationPause(true);
  h.engine().ApplicationPause(false);
  ASSERT_TRUE(h.Press("PausedResume"));
  h.Frames(1);
  EXPECT_FALSE(Active("PausedPanel"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BackKey, RaisedFromCodeLikeTheKey) {
  LoadGameplay(2);
  h.Frames(2);
  engine::BackRequest::Current().Raise();
  h.Frames(1);
  EXPECT_TRUE(Active("PausedPanel"));
  h.Frames(2);
  EXPECT_TRUE(Active("PausedPanel")) << "a request stands for one frame";
}

struct FormKeys {
  const char* toCar;
  const char* toRobot;
  const char* toBike;
};

TEST_F(BackKey, KeysAndGamepadButtonsChangeFormsAsTheButtonsDo) {
  const FormKeys devices[] = {{"2", "1", "3"},
                              {"joystick button 4", "joystick button 6", "joystick button 6"}};
  for (const FormKeys& k : devices) {
    SCOPED_TRACE(k.toCar);
    LoadGameplay(2);
    h.Frames(2);
    ASSERT_EQ(Level().currentPlayer.Get(), &Object("Robot"));
    for (const auto& [key, attack] : {std::pair{"joystick button 2", "Attack1"},
                                      {"joystick button 0", "Attack2"},
                                      {"joystick button 5", "Attack3"}}) {
      engine::Input::InjectKey(key, true);
      h.Frames(1);
      EXPECT_TRUE(packages::gamepad::VirtualGamepad::Get().GetButton(attack)) << key;
      engine::Input::InjectKey(key, false);
      h.Seconds(3);  // the attack plays out
    }
    Tap(k.toCar);
    h.Seconds(3.5);
    EXPECT_EQ(Level().currentPlayer.Get(), &Object("Car")) << "one press: the car, and not straight back";
    const int fired = Get<engine::Button>("CarWeapon").clickCount();
    Tap(k.toCar == std::string("2") ? "f" : "joystick button 2");
    EXPECT_EQ(Get<engine::Button>("CarWeapon").clickCount(), fired + 1);
    Tap(k.toRobot);
    h.Seconds(3.5);
    EXPECT_EQ(Level().currentPlayer.Get(), &Object("Robot"));
    Tap(k.toBike);
    h.Seconds(8);  // the bike's change is the longer one
    EXPECT_EQ(Level().currentPlayer.Get(), &Object("Bike"));
  }
  // Behind the pause dialog the keys reach nothing.
  Tap("escape");
  ASSERT_TRUE(Active("PausedPanel"));
  Tap("1");
  engine::Time::SetTimeScale(1);
  h.Seconds(3.5);
  EXPECT_EQ(Level().currentPlayer.Get(), &Object("Bike"));
}

TEST_F(BackKey, MenusAndPlayEachLoopTheirMusicAtTheMasterVolume) {
  Load(0);
  ASSERT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().clip()->name, engine::sounds::kMenuMusic);
  EXPECT_TRUE(Music().loop);
  h.Seconds(1);
  Load(1);
  Load(2);
  EXPECT_EQ(Music().clip()->name, engine::sounds::kMenuMusic);
  EXPECT_GT(Music().time(), 1.0f) << "the menu loop plays on from screen to screen";
  engine::AudioListener::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(Music().effectiveVolume(), 0.4f * content::kMusicVolume);
  LoadGameplay(2);
  EXPECT_EQ(Music().clip()->name, engine::sounds::kPlayMusic);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_LT(Music().time(), 0.5f);
  Load(1);
  EXPECT_EQ(Music().clip()->name, engine::sounds::kMenuMusic);
  int players = 0;
  engine::ForEachObject(
      [&](engine::GameObject& g) {
        if (g.name() == content::kMusicObject) ++players;
        return true;
      },
      true);
  EXPECT_EQ(players, 1);
}

}  // namespace
}  // namespace scenetest

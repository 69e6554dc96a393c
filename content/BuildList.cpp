#include "content/BuildList.h"

#include "content/scenes/Scenes.h"
#include "content/scenes/ScreenExtras.h"
#include "content/templates/Templates.h"
#include "content/ui/HudTouchCheck.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PlayerClassWide.h"
#include "game/progress/ClassWideValues.h"
#include "game/progress/Progress.h"

namespace content {

std::vector<engine::SceneEntry> GameBuildList() {
  using engine::sounds::kMenuMusic;
  using engine::sounds::kPlayMusic;
  // The back key presses what each screen shows for going back: an open dialog's close button
  // first, then the screen's own back button. The main menu's back opens its quit question (and
  // a second back stays); the splash has nowhere to go back to. In play it opens the pause dialog
  // (and a second back resumes), as losing focus does.
  ScreenExtras play{{"PausedResume", "PauseButton"}, {"PauseButton"}, kPlayMusic};
  // Keys for the buttons of play: 1 2 3 the forms, F the vehicles' weapons, V the view; on the
  // gamepad LB the car (back to the robot from either vehicle), Back the bike, X fires.
  constexpr const char* kLB = "joystick button 4";
  constexpr const char* kBack = "joystick button 6";
  constexpr const char* kX = "joystick button 2";
  play.keys = {{"RobotToCar", {"2", kLB}},
               {"RobotToBike", {"3", kBack}},
               {"CarToRobot", {"1", kLB, kBack}},
               {"BikeToRobot", {"1", kLB, kBack}},
               {"CarWeapon", {"f", kX}},
               {"BikeWeapon", {"f", kX}},
               {"ViewButton", {"v", "joystick button 9"}}};
  // The robot's attacks on the gamepad: X punches, A kicks, RB the special.
  play.padKeys = {{"Attack1", kX}, {"Attack2", "joystick button 0"}, {"Attack3", "joystick button 5"}};
  return {
      {"Splash", WithExtras(BuildSplash, {{}, {}, kMenuMusic})},
      {"MainMenu",
       WithExtras(BuildMainMenu,
                  {{"RewardOk", "CalendarClose", "PrivacyClose", "ExitNo", "ExitButton"}, {}, kMenuMusic})},
      {"Selection",
       WithExtras(BuildSelection, {{"TiersBackButton", "LevelBackButton", "BackButton"}, {}, kMenuMusic})},
      {"Garage", WithExtras(BuildGarage, {{"BackButton"}, {}, kMenuMusic})},
      {"Gameplay", WithExtras(BuildGameplay, play)},
      {"_Drone_VR", WithExtras(BuildDroneVR, {{"MenuButton"}, {}, kMenuMusic})},
      {"The City 1", WithExtras(BuildTheCity1, play)},
      {"The City 3", WithExtras(BuildTheCity3, play)},
  };
}

void InstallGame() {
  engine::Engine::Current().SetBuildList(GameBuildList());
  RegisterGameClassWideValues();
  RegisterPlayerClassWide();
  progress::RegisterKeyRanges();
  RegisterGameContent();
  HudTouchCheck::RegisterConsoleValues();
  // A thumb's target on every screen: the menus keep their drawn sizes, their buttons take a
  // finger on at least 48 dp.
  engine::UiSystem::Current().SetMinTouchDp(kThumbTargetDp);
}

}  // namespace content

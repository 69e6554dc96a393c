#include "content/BuildList.h"

#include "content/scenes/Scenes.h"
#include "content/scenes/ScreenExtras.h"
#include "content/templates/Templates.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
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
  const ScreenExtras play{{"PausedResume", "PauseButton"}, {"PauseButton"}, kPlayMusic};
  return {
      {"Splash", WithExtras(BuildSplash, {{}, {}, kMenuMusic})},
      {"MainMenu", WithExtras(BuildMainMenu, {{"RewardOk", "CalendarClose", "PrivacyClose", "ExitNo", "ExitButton"},
                                              {}, kMenuMusic})},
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
}

}  // namespace content

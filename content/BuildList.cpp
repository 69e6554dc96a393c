#include "content/BuildList.h"

#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"
#include "game/player/PlayerClassWide.h"
#include "game/progress/ClassWideValues.h"
#include "game/progress/Progress.h"

namespace content {

std::vector<engine::SceneEntry> GameBuildList() {
  return {
      {"Splash", BuildSplash},
      {"MainMenu", BuildMainMenu},
      {"Selection", BuildSelection},
      {"Garage", BuildGarage},
      {"Gameplay", BuildGameplay},
      {"_Drone_VR", BuildDroneVR},
      {"The City 1", BuildTheCity1},
      {"The City 3", BuildTheCity3},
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

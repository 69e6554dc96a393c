#include "content/BuildList.h"

#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"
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
  };
}

void InstallGame() {
  engine::Engine::Current().SetBuildList(GameBuildList());
  RegisterGameClassWideValues();
  progress::RegisterKeyRanges();
  RegisterGameContent();
}

}  // namespace content

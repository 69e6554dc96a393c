#include "content/scenes/MenuScreen.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"

namespace content {

void BuildSplash() {
  // The ad manager starts with the game and stays for the whole run.
  EnsureAdManager();
  BuildMenuScreen("IRONSHIFT", "Robot. Car. Bike. One city to save.",
                  {{"StartButton", "START", 1, ui::kGreen}});
}

}  // namespace content

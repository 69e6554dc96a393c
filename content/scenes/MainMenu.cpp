#include "content/scenes/MenuScreen.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"

namespace content {

void BuildMainMenu() { BuildMenuScreen("IRONSHIFT", "Main menu", {{"PlayButton", "PLAY", 2, ui::kGreen}}); }

}  // namespace content

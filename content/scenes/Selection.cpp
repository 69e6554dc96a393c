#include "content/scenes/MenuScreen.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"

namespace content {

void BuildSelection() {
  BuildMenuScreen("MISSIONS", "Every win opens the next level.",
                  {{"BackButton", "BACK", 1, ui::kGrey}, {"PlayButton", "PLAY", 3, ui::kGreen}});
}

}  // namespace content

#include "content/scenes/MenuScreen.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"

namespace content {

void BuildGarage() {
  BuildMenuScreen("GARAGE", "Your robot, ready to deploy.",
                  {{"BackButton", "BACK", 2, ui::kGrey}, {"SelectButton", "SELECT", 4, ui::kGreen}});
}

}  // namespace content

#include "content/scenes/Scenes.h"

namespace content {

void BuildMainMenu() { BuildCameraAndLight(); }

}  // namespace content

#include "content/scenes/Scenes.h"

namespace content {

void BuildGameplay() { BuildCameraAndLight(); }

}  // namespace content

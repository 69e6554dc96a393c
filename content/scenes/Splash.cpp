#include "content/scenes/Scenes.h"

namespace content {

void BuildSplash() { BuildCameraAndLight(); }

}  // namespace content

#include "content/scenes/Scenes.h"

namespace content {

void BuildSelection() { BuildCameraAndLight(); }

}  // namespace content

#include "content/scenes/Scenes.h"

namespace content {

void BuildGarage() { BuildCameraAndLight(); }

}  // namespace content

// The 3D backdrop of the selection and garage screens: a paved yard in front of a row of towers,
// with the camera and the sun.
#pragma once

#include "content/models/Materials.h"
#include "engine/math/Math.h"

namespace content {

void BuildFrontendScenery(Palette& palette, engine::Vector3 cameraAt, engine::Vector3 lookAt);

}  // namespace content

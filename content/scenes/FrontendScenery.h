// The 3D backdrop of the selection and garage screens: a paved yard in front of a row of towers,
// with the camera and the sun.
#pragma once

#include <vector>

#include "content/models/Materials.h"
#include "engine/math/Math.h"

namespace content {

void BuildFrontendScenery(Palette& palette, engine::Vector3 cameraAt, engine::Vector3 lookAt);

// The menus' skyline: towers 14 m square standing on the ground at `at` (x, z), each in the city's
// facade style for its height (a plain facade box when the city's models are missing).
void BuildSkyline(Palette& palette, const std::vector<engine::Vector3>& at, const std::vector<float>& heights);

}  // namespace content

// The look of the loaded scene: ambient light, the sky gradient, distance fog and shadows. One
// per engine context (RenderSettings::Current()); a scene sets what it wants while it builds, and
// a scene change puts everything back to these defaults first.
//   ambientLight           added to every lit surface
//   skyTop, skyHorizon, skyGround  the gradient drawn by cameras that clear to the sky
//   fog                    blend distant surfaces into fogColor, linearly from fogStart to fogEnd
//   shadowDistance         metres in front of the camera that the sun's shadows cover
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

class RenderSettings : public EngineSystem {
 public:
  Color ambientLight{0.36f, 0.38f, 0.42f, 1};
  Color skyTop{0.22f, 0.42f, 0.72f, 1};
  Color skyHorizon{0.70f, 0.80f, 0.90f, 1};
  Color skyGround{0.36f, 0.35f, 0.33f, 1};
  bool fog = true;
  Color fogColor{0.70f, 0.80f, 0.90f, 1};
  float fogStart = 60;
  float fogEnd = 400;
  float shadowDistance = 60;

  static RenderSettings& Current();
  void SceneUnloading() override { *this = RenderSettings(); }
};

}  // namespace engine

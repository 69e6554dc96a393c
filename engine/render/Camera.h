// A view into the scene.
//   fieldOfView    vertical, degrees
//   nearClipPlane, farClipPlane  distances along the view
//   depth          cameras draw in rising depth order; the highest draws last, on top
//   clearColor     background where nothing is drawn
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Camera : public Component {
  IRON_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};

  // The first enabled camera, in hierarchy order, on an active object tagged "MainCamera";
  // null if there is none.
  static Camera* main();
  // Every enabled camera on an active object, in hierarchy order.
  static std::vector<Camera*> allCameras();
};

}  // namespace engine

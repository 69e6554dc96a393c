// A view into the scene.
//   fieldOfView    vertical, degrees
//   nearClipPlane, farClipPlane  distances along the view
//   depth          cameras draw in rising depth order; the highest draws last, on top
//   clearColor     background where nothing is drawn (with clearFlags SolidColor)
//   clearFlags     Skybox: the sky gradient; SolidColor: clearColor; Depth: keep the colour of
//                  the cameras below (an overlay view); Nothing: keep colour and depth
//   orthographic, orthographicSize  a parallel view, half its height in metres (minimaps)
//   cullingMask    the object layers this camera draws, one bit per layer
//   rect           the part of the screen it draws to, normalised x, y, width, height from the
//                  bottom left
#pragma once

#include <glm/mat4x4.hpp>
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
  enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
  ClearFlags clearFlags = ClearFlags::Skybox;
  bool orthographic = false;
  float orthographicSize = 5;
  int cullingMask = ~0;
  Vector4 rect{0, 0, 1, 1};

  // OpenGL-style matrices: the view looks down -z, clip depth -1..1.
  glm::mat4 worldToCameraMatrix() const;
  // `farPlane` above 0 draws no further than that instead of farClipPlane.
  glm::mat4 ProjectionMatrix(float aspect, float farPlane = 0) const;
  // Width over height of this camera's part of the screen.
  float aspect() const;
  // Pixels from the bottom left of the screen; z is the distance in front of the camera
  // (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The point `z` metres in front of the camera under the given pixel (bottom-left origin).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  bool DrawsLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1; }

  // The first enabled camera, in hierarchy order, on an active object tagged "MainCamera";
  // null if there is none.
  static Camera* main();
  // Every enabled camera on an active object, in hierarchy order.
  static std::vector<Camera*> allCameras();
  // Another enabled camera of higher depth clears the whole screen over this one, so nothing
  // this one draws would be seen.
  bool coveredByHigherCamera() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

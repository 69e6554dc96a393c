// The sun's depth map: a square depth texture seen from the sun, covering the part of the scene
// in front of the camera out to the shadow distance. Its placement snaps to whole texels so
// shadow edges stay still while the camera moves.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"
#include "engine/render/detail/Gl.h"

namespace engine::render {

class ShadowMap {
 public:
  ~ShadowMap() { Release(); }
  bool Create(int size);
  void Release();
  // The sun's view-projection for a camera at `eye` looking along `forward`.
  glm::mat4 Fit(Vector3 eye, Vector3 forward, Vector3 sunDirection, float distance) const;
  // Metres a texel covers when fitted to `distance`.
  float TexelMetres(float distance) const { return distance / static_cast<float>(size_ > 0 ? size_ : 1); }
  // Binds the depth target, cleared to far.
  void Begin();
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace engine::render

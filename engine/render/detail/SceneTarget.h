// Where the 3D view is drawn when it renders below the screen's resolution (a slow GPU holding its
// frame rate): a colour and depth target of the scaled size, blown up onto the screen before the
// UI is drawn at full size. It follows the size asked each frame, so a resized screen never shows
// a stale or half-filled picture.
#pragma once

#include "engine/render/detail/Gl.h"

namespace engine::render {

class SceneTarget {
 public:
  ~SceneTarget() { Release(); }
  // Makes (or remakes, when the size changed) the target; false when the GL refuses it.
  bool Fit(int width, int height);
  void Release();
  GLuint fbo() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Copies the picture onto the default framebuffer of `width` x `height`, filtered.
  void Present(int width, int height) const;

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;  // a size the GL refused is not tried every frame
  int failedWidth_ = 0, failedHeight_ = 0;
};

}  // namespace engine::render

/*
 * An offscreen framebuffer of one colour and one depth-stencil renderbuffer, whose colour Present
 * stretches onto the default framebuffer. Fit must have returned true before anything draws into
 * fbo() or calls Present. It keeps the objects while the size stays the same and rebuilds them
 * otherwise; a rebuild and Present both end with the default framebuffer bound, so the caller
 * binds fbo() itself.
 */
#include "engine/render/detail/SceneTarget.h"

#include "engine/log/Log.h"

namespace engine::render {

bool SceneTarget::Fit(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return true;
  // Only the latest refusal is remembered: after 640 x 360 fails, asking for it again returns
  // false with no GL work or log line, while 800 x 450 is tried afresh.
  if (failed_ && width == failedWidth_ && height == failedHeight_) return false;
  Release();
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::Error("renderer: a ", width, " x ", height, " target for the 3D view is incomplete; drawing at full size");
    Release();
    failed_ = true;
    failedWidth_ = width;
    failedHeight_ = height;
    return false;
  }
  failed_ = false;
  width_ = width;
  height_ = height;
  return true;
}

void SceneTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void SceneTarget::Present(int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // GL_LINEAR is valid only for a colour blit; adding the depth or stencil bit would make the GL
  // reject the call.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render

#include "engine/render/detail/ShadowMap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"

namespace engine::render {

bool ShadowMap::Create(int size) {
  Release();
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits: over the map's depth range (four times the shadow distance) a step is a few
  // millimetres, about a hundredth of the compare bias, at half the memory (2 MB on software GL).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // An empty map reads as lit everywhere.
  glClear(GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::Error("renderer: the shadow map's framebuffer is incomplete; shadows are off");
    Release();
  }
  return ok;
}

void ShadowMap::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
}

glm::mat4 ShadowMap::Fit(Vector3 eye, Vector3 forward, Vector3 sunDirection, float distance) const {
  Vector3 dir = math::Normalized(sunDirection);
  if (glm::length(dir) < 0.5f) dir = Vector3(0, -1, 0);
  Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  glm::mat4 view = glm::lookAt(Vector3(0), dir, up);
  float radius = distance * 0.5f;
  Vector3 center = eye + math::Normalized(forward) * radius;
  Vector3 c = Vector3(view * Vector4(center, 1));
  float texel = 2 * radius / static_cast<float>(std::max(size_, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Tall casters behind the covered box still throw their shadows into it.
  float depth = radius * 4;
  glm::mat4 projection =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - depth, -c.z + depth);
  return projection * view;
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::render

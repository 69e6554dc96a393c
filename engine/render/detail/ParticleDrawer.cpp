/*
 * Draws the enabled particle systems that the camera's mask lets through as camera-facing quads,
 * with one draw call for each system that has something to show. Draw gathers and sorts the
 * systems, then refills one shared vertex buffer per system, while the index buffer holds a fixed
 * pattern and only grows. Create must run before Draw. Draw leaves depth writes and face culling
 * on and blending off, whatever they were before.
 */
#include "engine/render/detail/ParticleDrawer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/EnabledSet.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/GpuTextureCache.h"
#include "engine/render/detail/ShaderProgram.h"

namespace engine::render {

void ParticleDrawer::Create() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalized bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

void ParticleDrawer::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  // The next Create makes an empty index buffer; a capacity kept from before would let Draw skip
  // filling it.
  quadCapacity_ = 0;
}

int ParticleDrawer::Draw(LazyProgram& lazy, const glm::mat4& view, const glm::mat4& viewProjection,
                         Vector3 eye, int cullingMask, GpuTextureCache& textures,
                         TextureLibrary& library, int& particles) {
  std::vector<ParticleSystem*> systems;
  EnabledSet<ParticleSystem>::ForEach([&](ParticleSystem& p) {
    // A layer above 31 has no bit in the mask and passes for every camera; testing that first also
    // avoids shifting too far. A mask of 5 lets layers 0 and 2 through.
    if (p.particleCount() > 0 && !p.destroyPendingInHierarchy() &&
        (p.gameObject().layer() > 31 || (cullingMask >> p.gameObject().layer()) & 1))
      systems.push_back(&p);
  });
  if (systems.empty()) return 0;
  auto distance2 = [&](ParticleSystem* p) {
    Vector3 d = p->transform().position() - eye;
    return glm::dot(d, d);
  };
  // Farthest first, since blending needs what lies behind to be drawn already. Whole systems are
  // ordered by their transform's position; particles within one keep their list order. Squared
  // distances sort the same as distances.
  std::sort(systems.begin(), systems.end(),
            [&](ParticleSystem* a, ParticleSystem* b) { return distance2(a) > distance2(b); });

  // The camera's right and up axes in the world: rows of the view matrix.
  Vector3 right(view[0][0], view[1][0], view[2][0]);
  Vector3 up(view[0][1], view[1][1], view[2][1]);

  // Asked for only after the empty check, so a view without particles does not cause the program
  // to be built.
  ShaderProgram* built = lazy.Get();
  if (!built) return 0;
  ShaderProgram& program = *built;
  glUseProgram(program.id());
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3f(program.Uniform("uEye"), eye.x, eye.y, eye.z);
  glBindVertexArray(vao_);
  glEnable(GL_BLEND);
  // Without depth writes, one transparent quad cannot hide another drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  int calls = 0;
  auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  for (ParticleSystem* p : systems) {
    vertices_.clear();
    for (const ParticleSystem::Particle& q : p->particles()) {
      float h = p->SizeOf(q) * 0.5f;
      Color c = p->ColorOf(q);
      if (h <= 0 || c.a <= 0) continue;
      uint8_t rgba[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
      Vector3 rx = right * h, uy = up * h;
      const Vector3 corners[4] = {q.position - rx - uy, q.position + rx - uy, q.position + rx + uy,
                                  q.position - rx + uy};
      const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k)
        vertices_.push_back({{corners[k].x, corners[k].y, corners[k].z},
                             {uvs[k][0], uvs[k][1]},
                             {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
    size_t quads = vertices_.size() / 4;
    if (quads == 0) continue;
    if (quads > quadCapacity_) {
      // At least doubling keeps rebuilds rare: from a capacity of 100, a need of 120 gives 200 and
      // a need of 500 gives 500. Each quad is corners 0 1 2 and 0 2 3, so the second one uses 4 5
      // 6 and 4 6 7. The data lands in ibo_ because vao_ is bound.
      quadCapacity_ = std::max(quads, quadCapacity_ * 2);
      std::vector<uint32_t> idx;
      idx.reserve(quadCapacity_ * 6);
      for (uint32_t i = 0; i < quadCapacity_; ++i)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(i * 4 + k);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                   idx.data(), GL_STATIC_DRAW);
    }
    // Unlike the index buffer, this binding does not come back with vao_, so it is made again
    // before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ParticleVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    if (p->renderer.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Chosen before the lookup, because Get may bind a texture to the active unit while uploading.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(library.Find(p->renderer.texture), library));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++calls;
    particles += static_cast<int>(quads);
  }
  glBindVertexArray(0);
  // Depth clears obey this mask too, so leaving it off would keep a later clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  return calls;
}

}  // namespace engine::render

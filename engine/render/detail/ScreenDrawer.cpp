/*
 * Puts a whole 2D list into one vertex and one index buffer, then draws each command as a range of
 * those indices with its own texture and scissor. Create has to run with a GL context current
 * before the first Draw, which renders into whichever framebuffer is bound. The last lists sent
 * are kept on the CPU to decide whether the buffers need filling again. A Draw that gets past its
 * first check leaves blending, scissor and face culling off and depth testing on.
 */
#include "engine/render/detail/ScreenDrawer.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/detail/GpuTextureCache.h"
#include "engine/render/detail/ShaderProgram.h"

namespace engine::render {

void ScreenDrawer::Create() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  // The index buffer binding is stored in the vertex array, so it is made while vao_ is bound.
  // Draw relies on this: binding vao_ is what makes its index upload reach ibo_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

void ScreenDrawer::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  // The copies must go with the buffers: after a new Create, an unchanged list would otherwise
  // match them and never reach the new, empty buffers.
  sentVertices_.clear();
  sentIndices_.clear();
}

namespace {
template <class T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
  // Compares bytes, not values, so a difference in bits alone merely costs another upload. The
  // empty test keeps a null data() away from memcmp.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

int ScreenDrawer::Draw(const DrawList2D& list, int width, int height, ShaderProgram& program,
                       GpuTextureCache& textures, TextureLibrary& library) {
  if (list.commands.empty() || list.indices.empty() || width <= 0 || height <= 0) return 0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by alpha; the framebuffer's own alpha accumulates coverage.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program.id());
  glUniform2f(program.Uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program.Uniform("uTexture"), 0);
  const GLint coverageUniform = program.Uniform("uCoverage");
  // The program keeps its uniforms between frames, so the value is set once here to make this
  // local copy true; after that only changes are sent.
  float coverage = 0;
  glUniform1f(coverageUniform, coverage);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The HUD stands still most frames: the same vertices are not sent again.
  if (!Same(list.vertices, sentVertices_) || !Same(list.indices, sentIndices_)) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    sentVertices_ = list.vertices;
    sentIndices_ = list.indices;
  }
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const DrawCommand2D& c : list.commands) {
    // A range running past the list is skipped whole: with 12 indices, first 6 and count 9 reach
    // 15, so nothing is drawn.
    if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
    // A clip width of zero or less means no clipping. A negative height is raised to 0, which
    // hides the command, since glScissor rejects negative sizes.
    if (c.clipW > 0) {
      // Clip rectangles are top-left pixels; the GL's scissor counts from the bottom.
      glEnable(GL_SCISSOR_TEST);
      auto x = static_cast<GLint>(std::floor(c.clipX));
      // The rectangle's bottom edge becomes its GL origin: at height 720, clipY 100 and clipH 50
      // give y = 570.
      auto y = static_cast<GLint>(std::floor(static_cast<float>(height) - (c.clipY + c.clipH)));
      glScissor(x, y, static_cast<GLsizei>(std::ceil(c.clipW)),
                static_cast<GLsizei>(std::ceil(std::max(c.clipH, 0.0f))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    PixelFormat format = PixelFormat::Rgba8;
    glBindTexture(GL_TEXTURE_2D, textures.Get(c.texture, library, false, &format));  // drawn 1:1: no mipmaps
    const float wanted = format == PixelFormat::Coverage8 ? 1.0f : 0.0f;
    if (wanted != coverage) glUniform1f(coverageUniform, coverage = wanted);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace engine::render

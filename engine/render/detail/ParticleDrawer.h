// Camera-facing quads for every live particle of the particle systems in view, one draw per
// system, far systems first.
#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/detail/Gl.h"

namespace engine {
class TextureLibrary;
}

namespace engine::render {

class GpuTextureCache;
class LazyProgram;

struct ParticleVertex {
  float position[3];
  float uv[2];
  uint8_t color[4];
};

class ParticleDrawer {
 public:
  ~ParticleDrawer() { Release(); }
  void Create();
  void Release();
  // Returns the number of draw calls; adds the particles drawn to `particles`. The program is
  // only fetched (built the first time) when some particle is in view.
  int Draw(LazyProgram& program, const glm::mat4& view, const glm::mat4& viewProjection, Vector3 eye,
           int cullingMask, GpuTextureCache& textures, TextureLibrary& library, int& particles);

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t quadCapacity_ = 0;
  std::vector<ParticleVertex> vertices_;
};

}  // namespace engine::render

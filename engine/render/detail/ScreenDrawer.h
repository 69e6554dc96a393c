// Draws the screen-space list (UI, overlays) over the finished 3D frame: alpha blended, in list
// order, textures by id, clipped where a command asks.
#pragma once

#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/detail/Gl.h"

namespace engine::render {

class GpuTextureCache;
class ShaderProgram;

class ScreenDrawer {
 public:
  ~ScreenDrawer() { Release(); }
  void Create();
  void Release();
  // Returns the number of draw calls.
  int Draw(const DrawList2D& list, int width, int height, ShaderProgram& program, GpuTextureCache& textures,
           TextureLibrary& library);

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  // What the buffers hold now.
  std::vector<Vertex2D> sentVertices_;
  std::vector<uint32_t> sentIndices_;
};

}  // namespace engine::render

// The GPU copies of the texture library's images, uploaded on first use and again whenever an
// image's version changes (a font atlas that grew, a regenerated skin).
#pragma once

#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/detail/Gl.h"

namespace engine::render {

class GpuTextureCache {
 public:
  ~GpuTextureCache() { Release(); }
  // The GL texture for `id`; the white texture for an unknown id or a broken image.
  GLuint Get(TextureId id, const TextureLibrary& library);
  void Release();

 private:
  struct Entry {
    GLuint name = 0;
    uint32_t version = 0;
    bool uploaded = false;
    bool broken = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine::render

// The GPU copies of the texture library's images, uploaded on first use and again whenever an
// image's version changes (a font atlas that grew, a regenerated skin). Mipmaps are made only for
// images drawn in the world (the screen is drawn at one pixel per texel, so its images have none
// until the world uses one). An image the engine can paint again lets its pixels go once uploaded.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/detail/Gl.h"

namespace engine::render {

class GpuTextureCache {
 public:
  ~GpuTextureCache() { Release(); }
  // The GL texture for `id`; the white texture for an unknown id or a broken image. `format`, if
  // given, receives how the returned texture's texels read.
  GLuint Get(TextureId id, TextureLibrary& library, bool mipmaps = true, PixelFormat* format = nullptr);
  void Release();
  // What the uploaded copies take on the GPU, mipmaps included.
  size_t bytes() const;
  // Uploads so far, for the frame's counts.
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    GLuint name = 0;
    uint32_t version = 0;
    int width = 0, height = 0;  // of the storage made for it
    PixelFormat format = PixelFormat::Rgba8;
    bool uploaded = false;
    bool broken = false;
    bool mipmapped = false;
  };
  std::vector<Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine::render

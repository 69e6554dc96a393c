#include "engine/render/detail/GpuTextureCache.h"

#include "engine/log/Log.h"

namespace engine::render {

GLuint GpuTextureCache::Get(TextureId id, TextureLibrary& library, bool mipmaps) {
  const Image2D* image = library.Get(id);
  if (!image) {
    if (id == 0) return 0;
    return Get(0, library, mipmaps);
  }
  if (entries_.size() <= id) entries_.resize(id + 1);
  Entry& e = entries_[id];
  if (e.uploaded && e.version == image->version) {
    if (e.broken) return Get(0, library, mipmaps);
    if (mipmaps && !e.mipmapped) {
      glBindTexture(GL_TEXTURE_2D, e.name);
      glGenerateMipmap(GL_TEXTURE_2D);
      e.mipmapped = true;
    }
    return e.name;
  }
  image = library.Pixels(id);
  e.uploaded = true;
  e.version = image->version;
  const size_t expected = static_cast<size_t>(std::max(image->width, 0)) * std::max(image->height, 0) * 4;
  e.broken = image->width <= 0 || image->height <= 0 || image->rgba.size() != expected;
  if (e.broken) {
    log::Error("renderer: texture '", image->name, "' is ", image->width, " x ", image->height, " with ",
               image->rgba.size(), " bytes of pixels; drawing it white");
    return id == 0 ? 0 : Get(0, library, mipmaps);
  }
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (e.width == image->width && e.height == image->height) {
    // Same size (a font page that took a glyph): into the storage it has.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image->rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    e.width = image->width;
    e.height = image->height;
  }
  e.mipmapped = mipmaps || e.mipmapped;
  if (e.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  library.LetPixelsGo(id);
  return e.name;
}

size_t GpuTextureCache::bytes() const {
  size_t total = 0;
  for (const Entry& e : entries_) {
    if (!e.name) continue;
    const size_t level0 = static_cast<size_t>(e.width) * e.height * 4;
    total += e.mipmapped ? level0 * 4 / 3 : level0;
  }
  return total;
}

void GpuTextureCache::Release() {
  for (Entry& e : entries_)
    if (e.name) glDeleteTextures(1, &e.name);
  entries_.clear();
}

}  // namespace engine::render

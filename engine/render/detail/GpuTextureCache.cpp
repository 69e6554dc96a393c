#include "engine/render/detail/GpuTextureCache.h"

#include "engine/log/Log.h"

namespace engine::render {

GLuint GpuTextureCache::Get(TextureId id, const TextureLibrary& library) {
  const Image2D* image = library.Get(id);
  if (!image) {
    if (id == 0) return 0;
    return Get(0, library);
  }
  if (entries_.size() <= id) entries_.resize(id + 1);
  Entry& e = entries_[id];
  if (e.uploaded && e.version == image->version) return e.broken ? Get(0, library) : e.name;
  e.uploaded = true;
  e.version = image->version;
  const size_t expected = static_cast<size_t>(std::max(image->width, 0)) * std::max(image->height, 0) * 4;
  e.broken = image->width <= 0 || image->height <= 0 || image->rgba.size() != expected;
  if (e.broken) {
    log::Error("renderer: texture '", image->name, "' is ", image->width, " x ", image->height, " with ",
               image->rgba.size(), " bytes of pixels; drawing it white");
    return id == 0 ? 0 : Get(0, library);
  }
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  return e.name;
}

void GpuTextureCache::Release() {
  for (Entry& e : entries_)
    if (e.name) glDeleteTextures(1, &e.name);
  entries_.clear();
}

}  // namespace engine::render

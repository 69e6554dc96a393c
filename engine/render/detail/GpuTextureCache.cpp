/*
 * Maps texture ids to GL textures, uploading an image when its version differs from the one
 * stored. Ids without an image and images with bad sizes fall back to id 0, the white texture, and
 * if that fails too the result is 0. The library's pixels are needed only during an upload and are
 * offered back to it afterwards. Release deletes GL names, so it needs the context.
 */
#include "engine/render/detail/GpuTextureCache.h"

#include "engine/log/Log.h"

namespace engine::render {

GLuint GpuTextureCache::Get(TextureId id, TextureLibrary& library, bool mipmaps, PixelFormat* format) {
  if (format) *format = PixelFormat::Rgba8;  // what the white stand-in reads as
  const Image2D* image = library.Get(id);
  if (!image) {
    if (id == 0) return 0;
    return Get(0, library, mipmaps, format);
  }
  if (entries_.size() <= id) entries_.resize(id + 1);
  // Taken after the resize, which may move the entries. The fallback calls for id 0 can't resize
  // again, as the list now holds at least one.
  Entry& e = entries_[id];
  if (e.uploaded && e.version == image->version) {
    if (e.broken) return Get(0, library, mipmaps, format);
    if (format) *format = e.format;
    // A texture first used on screen gets its mipmaps here, without a new upload, once the world
    // asks for them.
    if (mipmaps && !e.mipmapped) {
      glBindTexture(GL_TEXTURE_2D, e.name);
      glGenerateMipmap(GL_TEXTURE_2D);
      e.mipmapped = true;
    }
    return e.name;
  }
  image = library.Pixels(id);
  e.uploaded = true;
  ++uploads_;
  e.version = image->version;
  // Clamping at zero keeps a negative size from turning into a huge unsigned one.
  const size_t expected = static_cast<size_t>(std::max(image->width, 0)) * std::max(image->height, 0) *
                          BytesPerPixel(image->format);
  // The result is stored with the version, so a broken image is logged once per version, not at
  // every call.
  e.broken = image->width <= 0 || image->height <= 0 || image->rgba.size() != expected;
  if (e.broken) {
    log::Error("renderer: texture '", image->name, "' is ", image->width, " x ", image->height, " with ",
               image->rgba.size(), " bytes of pixels; drawing it white");
    return id == 0 ? 0 : Get(0, library, mipmaps, format);
  }
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  // Rows are packed without padding; under GL's default alignment of 4, a coverage row of 5 bytes
  // would be read as 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Coverage goes up as one red channel (GL_R8 is core in GL 3.3, GLES 3.0 and WebGL 2, where
  // alpha and luminance formats are not); the screen shader reads it as white times coverage.
  const bool coverage = image->format == PixelFormat::Coverage8;
  const GLenum layout = coverage ? GL_RED : GL_RGBA;
  if (e.width == image->width && e.height == image->height && e.format == image->format) {
    // Same size (a font page that took a glyph): into the storage it has.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, layout, GL_UNSIGNED_BYTE,
                    image->rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, image->width, image->height, 0, layout,
                 GL_UNSIGNED_BYTE, image->rgba.data());
    e.width = image->width;
    e.height = image->height;
    e.format = image->format;
  }
  if (format) *format = e.format;
  e.mipmapped = mipmaps || e.mipmapped;
  // The upload fills level 0 only, so the smaller levels must be made again from the new pixels.
  if (e.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  library.LetPixelsGo(id);
  return e.name;
}

size_t GpuTextureCache::bytes() const {
  size_t total = 0;
  for (const Entry& e : entries_) {
    if (!e.name) continue;
    const size_t level0 = static_cast<size_t>(e.width) * e.height * BytesPerPixel(e.format);
    // A full mipmap chain adds about a third: 256 x 256 at 4 bytes is 262144, counted as 349525.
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

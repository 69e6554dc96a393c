/*
 * Turns RGBA pixels into a PNG held in memory, then writes it to disk in one go. Both entry points
 * share the alpha removal and the encoder callback, and differ in how the file is opened and how
 * errors reach the caller.
 */
#include "engine/platform/Screenshot.h"

#include <fcntl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {

// The frame without alpha; empty when the sizes do not make a frame.
std::vector<uint8_t> Rgb(int width, int height, const std::vector<uint8_t>& rgba) {
  // Negative sides count as 0, and widening before the multiplication avoids int overflow. A 1920
  // x 1080 frame has 2073600 pixels, so it needs 8294400 bytes in and gives 6220800 out.
  const size_t pixels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (pixels == 0 || rgba.size() != pixels * 4) return {};
  std::vector<uint8_t> rgb(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  return rgb;
}

// The encoder's output callback: `context` is the vector passed as `&png`, and each piece goes on
// its end.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool Screenshot::WritePngInside(const std::string& relative, int width, int height,
                                const std::vector<uint8_t>& rgba, std::string* error) {
  std::vector<uint8_t> rgb = Rgb(width, height, rgba);
  std::vector<uint8_t> png;
  // Encoding comes before any file is opened, so a failure here leaves an existing picture
  // untouched. Rows are packed, hence a stride of width * 3.
  if (rgb.empty() || !stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3)) {
    *error = "the frame could not be encoded";
    return false;
  }
  int fd = OpenForWritingInside(AT_FDCWD, relative, error);
  if (fd < 0 || !WriteAllAndClose(fd, png.data(), png.size(), error)) {
    log::Error("screenshot: cannot write ", relative, ": ", *error);
    return false;
  }
  log::Info("screenshot: ", width, " x ", height, " written to ", relative);
  return true;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb = Rgb(width, height, rgba);
  if (rgb.empty()) {
    log::Error("screenshot: ", width, " x ", height, " with ", rgba.size(), " bytes is not a frame");
    return false;
  }
  std::vector<uint8_t> png;
  // Stands when encoding fails; a failed open or write replaces it.
  std::string error = "the frame could not be encoded";
  bool ok = stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3) != 0;
  if (ok) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) error = std::strerror(errno);
    ok = fd >= 0 && WriteAllAndClose(fd, png.data(), png.size(), &error);
  }
  if (!ok) {
    log::Error("screenshot: cannot write ", path, ": ", error);
    return false;
  }
  log::Info("screenshot: ", width, " x ", height, " written to ", path);
  return true;
}

}  // namespace engine

#include "engine/platform/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t pixels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (pixels == 0 || rgba.size() != pixels * 4) {
    log::Error("screenshot: ", width, " x ", height, " with ", rgba.size(), " bytes is not a frame");
    return false;
  }
  std::vector<uint8_t> rgb(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    log::Error("screenshot: cannot write ", path);
    return false;
  }
  log::Info("screenshot: ", width, " x ", height, " written to ", path);
  return true;
}

}  // namespace engine

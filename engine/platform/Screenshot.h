// Writes a frame read back from the GPU to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Screenshot {
  // `rgba` holds width x height pixels, top row first; the file gets the colour without alpha (a
  // frame is opaque, whatever alpha the surfaces left in the framebuffer). False, with the reason
  // in the log, when the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
  // The same under a relative name inside the working folder, for names that come from outside
  // (console scripts): no link is followed on the way (see SafeFile.h).
  static bool WritePngInside(const std::string& relative, int width, int height,
                             const std::vector<uint8_t>& rgba, std::string* error);
};

}  // namespace engine

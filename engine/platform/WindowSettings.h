// What the window remembers between runs, in a small text file beside the progress store
// ("window.ini": one key=value per line): fullscreen or not, and the windowed size. The progress
// store never holds it, so the game's keys stay the game's.
#pragma once

#include <string>

namespace engine {

struct WindowSettings {
  static constexpr int kMinSide = 320;
  static constexpr int kMaxSide = 16384;

  bool fullscreen = false;
  int width = 1280;
  int height = 720;

  // "window.ini" in the folder of the store's file; empty for the memory store (nothing is kept).
  static std::string PathBeside(const std::string& storePath);
  // Defaults when the file is missing; a line that does not parse or a size out of range keeps
  // its default with a warning.
  static WindowSettings Load(const std::string& path);
  // Writes a new file and renames it over the old one, so a crash never leaves half a file.
  bool Save(const std::string& path) const;

  bool operator==(const WindowSettings&) const = default;
};

}  // namespace engine

/*
 * Keeps the window's fullscreen flag and size in a small text file. PathBeside derives the file's
 * path from the store's, and an empty path means that nothing is kept: Load then returns the
 * defaults and Save succeeds without writing. Load starts from the defaults and overwrites a field
 * only with a value that parses and is in range, so a damaged file still gives usable settings.
 */
#include "engine/platform/WindowSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Takes the whole text or nothing: "12px" fails because strtol stops at the p, leaving *end
// non-zero. errno is cleared first because strtol sets it on overflow but never resets it.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno || *end || v < -1000000 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string WindowSettings::PathBeside(const std::string& storePath) {
  if (storePath.empty() || storePath == ":memory:") return {};
  return (std::filesystem::path(storePath).parent_path() / "window.ini").string();
}

WindowSettings WindowSettings::Load(const std::string& path) {
  WindowSettings s;
  if (path.empty()) return s;
  std::string text;
  if (!ReadWholeFile(path, &text)) return s;  // a first run
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Without an '=' the whole line becomes the key and the value stays empty, so ParseInt fails
    // and the line ends in the warning below.
    size_t eq = line.find('=');
    std::string key = Trim(line.substr(0, eq)),
                value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
    int v = 0;
    bool parsed = ParseInt(value, v);
    if (key == "fullscreen" && parsed && (v == 0 || v == 1)) {
      s.fullscreen = v == 1;
    } else if ((key == "width" || key == "height") && parsed && v >= kMinSide && v <= kMaxSide) {
      (key == "width" ? s.width : s.height) = v;
    } else {
      log::Warning("window settings ", path, " line ", number, ": '", line,
                   "' is not understood; keeping the default");
    }
  }
  return s;
}

bool WindowSettings::Save(const std::string& path) const {
  if (path.empty()) return true;
  std::string temp = path + ".new";
  {
    std::ostringstream out;
    out << "# Ironshift window, rewritten by the game\n"
        << "fullscreen=" << (fullscreen ? 1 : 0) << "\nwidth=" << width << "\nheight=" << height << "\n";
    std::string error;
    if (!WriteWholeFile(temp, out.str(), &error)) {
      log::Warning("window settings: cannot write ", temp, ": ", error);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    log::Warning("window settings: cannot replace ", path, ": ", ec.message());
    // This reuses ec, so the rename's reason has to be logged before it.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine

// Shared by the store tests: a fresh folder per test, file helpers, and a quiet log for tests
// that provoke warnings on purpose.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace store_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironshift-store-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path = name.data();
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return path + "/" + name; }
  // File names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string path;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keeps provoked warnings off stderr and starts the test with an empty log tail.
class QuietLog {
 public:
  QuietLog() {
    engine::log::SetEchoToStderr(false);
    engine::log::ClearRecent();
  }
  ~QuietLog() { engine::log::SetEchoToStderr(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

// Log lines of at least this level that mention text.
inline std::vector<std::string> LinesWith(const std::string& text, engine::LogLevel atLeast) {
  std::vector<std::string> lines;
  for (const engine::LogLine& line : engine::log::Recent()) {
    if (line.level >= atLeast && line.text.find(text) != std::string::npos) lines.push_back(line.text);
  }
  return lines;
}

}  // namespace store_test

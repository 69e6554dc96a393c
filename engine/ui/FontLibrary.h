// The fonts of one engine context, read on first use. A font name is a file of the font folder
// (the system's DejaVu fonts: "DejaVuSans", "DejaVuSans-Bold") or a path to a .ttf file. A name that
// cannot be read falls back to the default font; if that is missing too, text is not drawn. Each
// failure is logged once.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/ui/Font.h"

namespace engine {

class FontLibrary : public EngineSystem {
 public:
  static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kDefaultFont = "DejaVuSans";

  static FontLibrary& Current();

  // Null (after one warning) if neither the font nor the default font can be read.
  Font* Get(const std::string& name);
  // The bold face of a font name: "DejaVuSans" -> "DejaVuSans-Bold".
  static std::string BoldOf(const std::string& name);
  std::string PathFor(const std::string& name) const;

  const std::string& folder() const { return folder_; }
  // Where plain font names are looked up; forgets fonts read so far.
  void SetFolder(std::string folder);

 private:
  Font* Open(const std::string& name);

  std::string folder_ = kDefaultFolder;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  std::set<std::string> failed_;
};

}  // namespace engine

/*
 * Turns font names into loaded fonts: Get tries the wanted name, then the default, through Open,
 * which caches successes and failures by name until SetFolder clears both.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

FontLibrary& FontLibrary::Current() { return Engine::Current().System<FontLibrary>(); }

std::string FontLibrary::PathFor(const std::string& name) const {
  if (name.find('/') != std::string::npos) return name;
  std::string file = name;
  // The length test comes first because size() - 4 would wrap around on a shorter name.
  if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) file += ".ttf";
  return folder_ + "/" + file;
}

std::string FontLibrary::BoldOf(const std::string& name) {
  if (name.find("-Bold") != std::string::npos) return name;
  std::string base = name;
  // The suffix goes before a known extension: "Foo.ttf" gives "Foo-Bold.ttf".
  for (const char* ext : {".ttf", ".otf"})
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ext) == 0)
      return base.substr(0, base.size() - 4) + "-Bold" + ext;
  return base + "-Bold";
}

void FontLibrary::SetFolder(std::string folder) {
  folder_ = std::move(folder);
  // Destroys the fonts, so pointers that Get returned earlier dangle.
  fonts_.clear();
  failed_.clear();
}

Font* FontLibrary::Open(const std::string& name) {
  auto it = fonts_.find(name);
  if (it != fonts_.end()) return it->second.get();
  // A failed name is not read from disk again.
  if (failed_.count(name)) return nullptr;
  std::unique_ptr<Font> font = Font::Load(name, PathFor(name));
  if (!font) {
    failed_.insert(name);
    return nullptr;
  }
  return (fonts_[name] = std::move(font)).get();
}

Font* FontLibrary::Get(const std::string& name) {
  const std::string& wanted = name.empty() ? std::string(kDefaultFont) : name;
  if (Font* f = Open(wanted)) return f;
  // Open has already put the plain name in failed_, so the "?" key separately records that the
  // warning was given.
  const bool firstTime = failed_.insert("?" + wanted).second;
  Font* fallback = wanted == kDefaultFont ? nullptr : Open(kDefaultFont);
  if (firstTime) {
    if (fallback)
      log::Warning("Fonts: cannot read '", PathFor(wanted), "'; using ", kDefaultFont);
    else
      log::Warning("Fonts: cannot read '", PathFor(wanted), "' nor the default font; text is not drawn");
  }
  return fallback;
}

}  // namespace engine

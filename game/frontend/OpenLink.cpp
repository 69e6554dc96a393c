/*
 * Checks a link's scheme, in any letter case, before handing the address to the platform, and
 * returns false for one it turns down.
 */
#include "game/frontend/OpenLink.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, because std::equal reads as many characters of text as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values other than EOF, which a plain char may
           // hold, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool OpenLink(std::string_view url, std::string_view who) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    engine::log::Warning(who, ": link '", std::string(url), "' is not an http or https address; not opened");
    return false;
  }
  return engine::Application::OpenURL(url);
}

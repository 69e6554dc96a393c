/*
 * Picks the store's path from the environment, with the password database and then the current
 * folder as fallbacks for the home folder, and prepares or derives the paths around it.
 */
#include "engine/store/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // Services and some launchers start without HOME; the password database still knows it.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also gives 0, but with found left null, so both are tested. pw_dir
  // points into buffer and is copied into the returned string before buffer goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

std::string DefaultStorePath() {
  if (std::string store = Env("IRONSHIFT_STORE"); !store.empty()) return store;
  if (std::string data = Env("XDG_DATA_HOME"); !data.empty()) return data + "/ironshift/progress.db";
  return HomeFolder() + "/.local/share/ironshift/progress.db";
}

bool EnsureParentFolder(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name such as "progress.db" has no parent to make.
  if (parent.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) return false;
  return std::filesystem::is_directory(parent, ec);
}

std::string LogPathBeside(const std::string& storePath) {
  if (storePath.empty() || storePath == ":memory:") return {};
  // "/a/b/progress.db" gives "/a/b/ironshift.log".
  return (std::filesystem::path(storePath).parent_path() / "ironshift.log").string();
}

}  // namespace engine

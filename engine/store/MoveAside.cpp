/*
 * Renames a store file and its companions as one group under a shared new base name. A free name
 * is picked first, then the files that exist are listed, then the renames run in that order and
 * are undone in reverse if one fails.
 */
#include "engine/store/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A leftover companion alone makes the name taken, since rename would silently replace it.
bool NameTaken(const std::string& base) {
  if (Exists(base)) return true;
  for (const char* suffix : kCompanions) {
    if (Exists(base + suffix)) return true;
  }
  return false;
}

std::string AsideName(const std::string& path, std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  // With the base and "-2" both taken, the result ends in "-3".
  for (int counter = 2; NameTaken(name); ++counter) name = base + "-" + std::to_string(counter);
  return name;
}

}  // namespace

std::string MoveAside(const std::string& path, std::time_t now, std::string* error) {
  std::string aside = AsideName(path, now);
  // The main file goes last: if anything fails, the renames done so far are undone and the store
  // is left as it was found.
  std::vector<std::pair<std::string, std::string>> moves;
  for (const char* suffix : kCompanions) {
    if (Exists(path + suffix)) moves.emplace_back(path + suffix, aside + suffix);
  }
  if (Exists(path)) moves.emplace_back(path, aside);
  for (size_t i = 0; i < moves.size(); ++i) {
    if (std::rename(moves[i].first.c_str(), moves[i].second.c_str()) != 0) {
      // The reason is taken before the undo, whose renames may change errno. A failure at i = 2
      // undoes moves 1 and 0.
      if (error) *error = "cannot rename " + moves[i].first + ": " + std::strerror(errno);
      while (i-- > 0) std::rename(moves[i].second.c_str(), moves[i].first.c_str());
      return {};
    }
  }
  return aside;
}

bool HasCompanionFiles(const std::string& path) {
  for (const char* suffix : kCompanions) {
    if (Exists(path + suffix)) return true;
  }
  return false;
}

}  // namespace engine

#include "engine/store/ProgressStore.h"

#include <ctime>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/MoveAside.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

std::unique_ptr<ProgressStore> InMemory(const std::string& path, const std::string& why) {
  log::Warning("cannot use progress store ", path, " (", why, "); progress is kept in memory for this run");
  return MakeMemoryStore();
}

}  // namespace

std::unique_ptr<ProgressStore> OpenProgressStore(const std::string& path) {
  if (path == ":memory:") return MakeMemoryStore();
  if (path.empty()) return InMemory("\"\"", "no path given");
  if (!EnsureParentFolder(path)) return InMemory(path, "its folder cannot be made");

  std::string error;
  // A WAL without its database would be replayed into the fresh file; keep it out of the way.
  if (std::error_code ec; !std::filesystem::exists(path, ec) && HasCompanionFiles(path)) {
    std::string aside = MoveAside(path, std::time(nullptr), &error);
    if (aside.empty()) return InMemory(path, "leftover -wal or -shm files: " + error);
    log::Warning("progress store ", path,
                 " is missing but its -wal/-shm files were left behind; moved them to ", aside,
                 "-wal/-shm and started a fresh store");
  }

  SqliteStore::OpenResult opened = SqliteStore::Open(path);
  if (opened.status == SqliteStore::OpenStatus::NotAStore) {
    std::string aside = MoveAside(path, std::time(nullptr), &error);
    if (aside.empty()) return InMemory(path, opened.reason + "; moving it aside failed: " + error);
    log::Warning("progress store ", path, " is unreadable (", opened.reason, "); moved it to ", aside,
                 " and started a fresh store");
    opened = SqliteStore::Open(path);
  }
  if (opened.status != SqliteStore::OpenStatus::Ok) return InMemory(path, opened.reason);
  return std::move(opened.store);
}

}  // namespace engine

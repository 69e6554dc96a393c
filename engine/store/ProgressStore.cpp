#include "engine/store/ProgressStore.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/WebPlatform.h"
#include "engine/store/DataPaths.h"
#include "engine/store/HeldStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/MoveAside.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

std::unique_ptr<ProgressStore> InMemory(const std::string& path, const std::string& why) {
  log::Warning("cannot use progress store ", path, " (", why, "); progress is kept in memory for this run");
  return std::make_unique<MemoryStore>(why);
}

// A store being created is built as "<name>.new-<pid>" (with its -wal, -shm, -journal); a game
// killed meanwhile leaves them behind. Those of processes that are gone are removed; a live
// process may still be making its own.
void RemoveStaleNewFiles(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path store(path);
  fs::path folder = store.parent_path().empty() ? fs::path(".") : store.parent_path();
  const std::string prefix = store.filename().string() + ".new-";
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const char* digits = name.c_str() + prefix.size();
    const char* last = name.c_str() + name.size();
    long pid = 0;
    auto [rest, err] = std::from_chars(digits, last, pid);
    std::string_view suffix(rest, static_cast<size_t>(last - rest));
    if (err != std::errc() || rest == digits || pid <= 0 || pid == ::getpid()) continue;
    if (!suffix.empty() && suffix != "-wal" && suffix != "-shm" && suffix != "-journal") continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0)
    log::Info("progress store ", path, ": removed ", removed, " files left by a start that was cut short");
}

}  // namespace

std::unique_ptr<ProgressStore> OpenProgressStore(const std::string& path) {
  if (path == ":memory:") return MakeMemoryStore();
  if (path.empty()) return InMemory("\"\"", "no path given");
#ifdef __EMSCRIPTEN__
  // The page found nowhere to keep it: play on in memory, and the game tells the player.
  if (std::string problem = web::StoreProblem(); !problem.empty()) return InMemory(path, problem);
#endif
  // A FIFO, socket, device or folder is no store of ours, and opening a FIFO to read it would
  // wait for a writer for ever: refused on what stat says, before anything opens it.
  if (struct stat info {}; ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return InMemory(path, "not a regular file");
  if (!EnsureParentFolder(path)) return InMemory(path, "its folder cannot be made");
  RemoveStaleNewFiles(path);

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
  if (opened.status == SqliteStore::OpenStatus::Ok) return std::move(opened.store);

  // It cannot be written now. If it still reads, the player keeps what they have and what they
  // earn is held until the file takes writes again; writing values earned on top of a blank view
  // of a file that merely could not be read (another process holding it) would undo their progress.
  SqliteStore::Values stored;
  std::string readError;
  if (opened.status == SqliteStore::OpenStatus::CannotOpen &&
      SqliteStore::ReadAll(path, &stored, &readError)) {
    std::string problem = WhyNotWritable(path, opened.reason);
    log::Warning("progress cannot be saved to ", path, " (", problem, "; ", opened.reason, "): its ",
                 stored.size(),
                 " values stay readable, new progress is held in memory and saved as soon as the "
                 "file takes writes again");
    return std::make_unique<HeldStore>(path, std::move(stored), problem);
  }
  return InMemory(path, opened.reason);
}

}  // namespace engine

#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT value FROM progress WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kClearSql = "DELETE FROM progress";
constexpr const char* kAllSql = "SELECT key, value FROM progress ORDER BY key";

using OpenStatus = SqliteStore::OpenStatus;
using OpenResult = SqliteStore::OpenResult;

// Only a file SQLite itself calls damaged may be moved aside; anything else (locked, unreadable,
// out of space) leaves the player's file alone.
OpenStatus Classify(int rc) {
  int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT) {
    return OpenStatus::NotAStore;
  }
  return OpenStatus::CannotOpen;
}

OpenResult Fail(OpenStatus status, std::string reason) { return {nullptr, status, std::move(reason)}; }

OpenResult Fail(sqlite3* db, int rc) {
  return Fail(Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// SQLite's integrity report spans lines; the log wants one, and its first few findings are enough.
std::string OneLine(std::string text) {
  constexpr size_t kMaxChars = 200;
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > kMaxChars) text = text.substr(0, kMaxChars) + "...";
  return text;
}

// Closes the connection unless it was handed on.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
  sqlite3* Release() { return std::exchange(db, nullptr); }
};

// Runs a statement that returns one text value (a pragma) and keeps its first column.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    *out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool BindKey(sqlite3_stmt* stmt, std::string_view key) {
  if (key.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  // A null pointer would bind SQL NULL, and the empty key is a key like any other.
  const char* text = key.empty() ? "" : key.data();
  return sqlite3_bind_text(stmt, 1, text, static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

int32_t ClampToInt32(sqlite3_int64 value) {
  return static_cast<int32_t>(std::clamp<sqlite3_int64>(value, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

// The value of column `col` as the game reads it. A hand-edited or foreign file may hold text, a
// fraction or a number beyond 32 bits: it still reads (0, truncated, clamped), and the first such
// read of a key says so once.
int32_t StoredValue(sqlite3_stmt* stmt, int col, std::string_view key, const std::string& path,
                    std::set<std::string, std::less<>>* warned) {
  int type = sqlite3_column_type(stmt, col);
  sqlite3_int64 wide = sqlite3_column_int64(stmt, col);
  int32_t value = ClampToInt32(wide);
  bool fits = type == SQLITE_INTEGER && wide == value;
  if (!fits && warned && warned->find(key) == warned->end()) {
    warned->emplace(std::string(key));
    const unsigned char* text = sqlite3_column_text(stmt, col);
    std::string shown = text ? reinterpret_cast<const char*>(text) : "NULL";
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    for (char& ch : shown)
      if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
    log::Warning("progress store ", path, ": \"", key, "\" holds '", shown,
                 "', which is not a 32-bit integer; it reads as ", value);
  }
  return value;
}

// Resets a reused statement on every way out, so it never holds a read lock between calls.
struct Resetter {
  sqlite3_stmt* stmt;
  ~Resetter() { sqlite3_reset(stmt); }
};

void RemoveWithCompanions(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
}

void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

enum class Header { Sqlite, Empty, Other, Unreadable };

// Looked at before SQLite opens the file: SQLite would take an empty file for a new database and
// may rewrite or delete the WAL and shared-memory files beside a file it cannot read.
Header ReadHeader(const std::string& path, std::string* error) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  // Never waits on a FIFO put there after the caller looked.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *error = std::strerror(errno);
    return Header::Unreadable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = "not a regular file";
    return Header::Unreadable;
  }
  char header[sizeof kMagic] = {};
  ssize_t got = ::read(fd, header, sizeof header);
  if (got < 0) *error = std::strerror(errno);
  ::close(fd);
  if (got < 0) return Header::Unreadable;
  if (got == 0) return Header::Empty;
  bool sqlite = got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0;
  return sqlite ? Header::Sqlite : Header::Other;
}

// Builds the new store under a temporary name and renames it into place, so the store path never
// holds a half-made file that the next start would take for a damaged one. Returns the error.
std::string CreateAt(const std::string& path) {
  std::string temp = path + ".new-" + std::to_string(::getpid());
  RemoveWithCompanions(temp);
  {
    Connection conn;
    int rc = sqlite3_open_v2(temp.c_str(), &conn.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = Exec(conn.db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Exec(conn.db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = Exec(conn.db, kCreateTable);
    if (rc != SQLITE_OK) {
      std::string reason = conn.db ? sqlite3_errmsg(conn.db) : sqlite3_errstr(rc);
      sqlite3_close_v2(conn.Release());
      RemoveWithCompanions(temp);
      return "cannot create " + temp + ": " + reason;
    }
  }  // closing checkpoints the WAL into the file and removes it
  int rc = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) rc = std::rename(temp.c_str(), path.c_str());
  int err = errno;
  RemoveWithCompanions(temp);
  // EEXIST: another process made the store meanwhile, and theirs is as good as ours.
  if (rc != 0 && err != EEXIST) return "cannot rename " + temp + ": " + std::strerror(err);
  SyncFolderOf(path);
  return {};
}

}  // namespace

std::string WhyNotWritable(const std::string& path, const std::string& fallback) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) == 0) {
    if (disk.f_flag & ST_RDONLY) return "the disk is read-only";
    if (disk.f_bavail == 0 || disk.f_favail == 0) return "the disk is full";
  }
  if (::access(folder.c_str(), W_OK) != 0 && errno == EACCES) return "its folder is read-only";
  if (::access(path.c_str(), W_OK) != 0 && errno == EACCES) return "the file is read-only";
  return fallback;
}

bool SqliteStore::ReadAll(const std::string& path, Values* out, std::string* error) {
  out->clear();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    *error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = "not a regular file";
    return false;
  }
  // Read-only first, which still honours the WAL and other writers' locks; a file in a folder
  // that takes no -shm file can only be read as it lies, and only when no WAL holds newer rows.
  std::string quoted;
  for (char ch : path) {
    if (ch == '%' || ch == '?' || ch == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(ch));
      quoted += hex;
    } else {
      quoted += ch;
    }
  }
  std::error_code ec;
  const bool hasWal = std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    if (std::string_view(mode) == "?immutable=1" && hasWal) break;
    std::string uri = "file:" + quoted + mode;
    Connection conn;
    int rc = sqlite3_open_v2(uri.c_str(), &conn.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(conn.db, kAllSql, -1, &stmt, nullptr);
    Values values;
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        values[name] = StoredValue(stmt, 1, name, path, nullptr);
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (stmt) sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) {
      *out = std::move(values);
      return true;
    }
    *error = conn.db ? sqlite3_errmsg(conn.db) : sqlite3_errstr(rc);
    // Locked or damaged: reading the file as it lies could only give older or wrong values.
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CORRUPT ||
        primary == SQLITE_NOTADB)
      return false;
  }
  return false;
}

OpenResult SqliteStore::Open(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return Fail(OpenStatus::CannotOpen, std::strerror(errno));
    std::string error = CreateAt(path);
    if (!error.empty()) return Fail(OpenStatus::CannotOpen, error);
  } else if (!S_ISREG(info.st_mode)) {
    return Fail(OpenStatus::CannotOpen, "not a regular file");
  } else {
    std::string error;
    switch (ReadHeader(path, &error)) {
      case Header::Sqlite:
        break;
      case Header::Empty:
        return Fail(OpenStatus::NotAStore, "the file is empty");
      case Header::Other:
        return Fail(OpenStatus::NotAStore, "not an SQLite database");
      case Header::Unreadable:
        return Fail(OpenStatus::CannotOpen, error);
    }
  }

  Connection conn;
  int rc = sqlite3_open_v2(path.c_str(), &conn.db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return Fail(conn.db, rc);
  sqlite3_busy_timeout(conn.db, kBusyTimeoutMs);
  // Until the file has passed, closing must not checkpoint: that would write into a damaged file
  // and delete its WAL before they are moved aside.
  sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read everything once before trusting the file: header, every page, then our table.
  std::string text;
  rc = QueryText(conn.db, "PRAGMA page_count", &text);
  if (rc != SQLITE_OK) return Fail(conn.db, rc);
  if (text == "0") return Fail(OpenStatus::NotAStore, "the database is empty");
  rc = QueryText(conn.db, "PRAGMA integrity_check", &text);
  if (rc != SQLITE_OK) return Fail(conn.db, rc);
  if (text != "ok") return Fail(OpenStatus::NotAStore, "integrity check failed: " + OneLine(text));

  std::unique_ptr<SqliteStore> store(new SqliteStore(path, conn.Release()));
  sqlite3* db = store->db;
  for (auto [sql, stmt] : {std::pair{kGetSql, &store->getStmt}, std::pair{kSetSql, &store->setStmt},
                           std::pair{kClearSql, &store->clearStmt}, std::pair{kAllSql, &store->allStmt}}) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc == SQLITE_ERROR) {
      return Fail(OpenStatus::NotAStore, std::string("no usable progress table: ") + sqlite3_errmsg(db));
    }
    if (rc != SQLITE_OK) return Fail(db, rc);
  }
  {
    Resetter reset{store->allStmt};
    while ((rc = sqlite3_step(store->allStmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return Fail(db, rc);
  }

  rc = QueryText(db, "PRAGMA journal_mode=WAL", &text);
  if (rc != SQLITE_OK) return Fail(db, rc);
  if (text != "wal") log::Warning("progress store ", path, " runs in journal mode ", text, ", not wal");
  rc = Exec(db, "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return Fail(db, rc);
  // SQLite quietly falls back to reading a file it may not write; writes would then fail one by
  // one and never heal, so the caller takes this as a store that cannot be written now.
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(OpenStatus::CannotOpen, "the file is read-only");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(store), OpenStatus::Ok, {}};
}

SqliteStore::SqliteStore(std::string path, sqlite3* db) : path(std::move(path)), db(db) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* stmt : {getStmt, setStmt, clearStmt, allStmt}) sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
}

int32_t SqliteStore::GetInt(std::string_view key) {
  if (auto it = unsaved.find(key); it != unsaved.end()) return it->second;
  Resetter reset{getStmt};
  if (!BindKey(getStmt, key)) return 0;
  int rc = sqlite3_step(getStmt);
  if (rc == SQLITE_ROW) return StoredValue(getStmt, 0, key, path, &warnedKeys);
  if (rc != SQLITE_DONE) {
    log::Error("progress store ", path, ": cannot read \"", key, "\": ", sqlite3_errmsg(db));
  }
  return 0;
}

bool SqliteStore::Write(std::string_view key, int32_t value, std::string* error) {
  {
    Resetter reset{setStmt};
    if (!BindKey(setStmt, key)) {
      if (error) *error = "key too long";
      return false;
    }
    sqlite3_bind_int64(setStmt, 2, value);
    if (sqlite3_step(setStmt) == SQLITE_DONE) return true;
    if (error) *error = sqlite3_errmsg(db);
  }
  // Some I/O errors leave the transaction open; close it so the next write starts clean.
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return false;
}

bool SqliteStore::SetInt(std::string_view key, int32_t value) {
  std::string error;
  if (!Write(key, value, &error)) {
    log::Error("progress store ", path, ": cannot save \"", key, "\" = ", value, " (", error,
               "); keeping it in memory for this run");
    problem = WhyNotWritable(path, error);
    auto it = unsaved.find(key);
    if (it == unsaved.end()) {
      unsaved.emplace(std::string(key), value);
    } else {
      it->second = value;
    }
    return false;
  }
  if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
  if (!unsaved.empty()) RetryUnsaved();
  return true;
}

// The disk took a write again, so the values kept in memory get another chance.
void SqliteStore::RetryUnsaved() {
  for (auto it = unsaved.begin(); it != unsaved.end();) {
    if (!Write(it->first, it->second, nullptr)) return;
    it = unsaved.erase(it);
  }
  log::Info("progress store ", path, ": saved the values it had kept in memory");
}

bool SqliteStore::HasKey(std::string_view key) {
  if (unsaved.find(key) != unsaved.end()) return true;
  Resetter reset{getStmt};
  if (!BindKey(getStmt, key)) return false;
  int rc = sqlite3_step(getStmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log::Error("progress store ", path, ": cannot read \"", key, "\": ", sqlite3_errmsg(db));
  }
  return rc == SQLITE_ROW;
}

void SqliteStore::DeleteAll() {
  unsaved.clear();
  Resetter reset{clearStmt};
  if (sqlite3_step(clearStmt) != SQLITE_DONE) {
    log::Error("progress store ", path, ": cannot delete all keys: ", sqlite3_errmsg(db));
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  }
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::All() {
  std::map<std::string, int32_t, std::less<>> merged;
  {
    Resetter reset{allStmt};
    int rc;
    while ((rc = sqlite3_step(allStmt)) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(allStmt, 0));
      int size = sqlite3_column_bytes(allStmt, 0);
      std::string name(key ? key : "", static_cast<size_t>(size));
      int32_t value = StoredValue(allStmt, 1, name, path, &warnedKeys);
      merged.emplace(std::move(name), value);
    }
    if (rc != SQLITE_DONE) log::Error("progress store ", path, ": cannot list keys: ", sqlite3_errmsg(db));
  }
  for (const auto& [key, value] : unsaved) merged[key] = value;
  return {merged.begin(), merged.end()};
}

}  // namespace engine

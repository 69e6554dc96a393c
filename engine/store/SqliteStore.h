// The progress store on an SQLite file in WAL mode with synchronous=FULL: every SetInt is its own
// committed transaction, so a killed process keeps everything acknowledged. A write that fails
// (disk full, file locked) is logged and kept in memory for the rest of the run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/store/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public ProgressStore {
 public:
  enum class OpenStatus {
    Ok,
    NotAStore,   // the file exists but is no readable store: corrupt, truncated, empty, foreign
    CannotOpen,  // the file could not be reached or made; leave it alone
  };
  struct OpenResult {
    std::unique_ptr<SqliteStore> store;
    OpenStatus status = OpenStatus::CannotOpen;
    std::string reason;
  };

  // Opens and checks the store at path, or creates it when there is no file. Never touches a file
  // it cannot read; what to do with it is the caller's choice.
  static OpenResult Open(const std::string& path);

  // Reads every key of the store file at path without writing anything beside it (no WAL, no
  // shared memory), for a store that cannot be opened for writing. False with *error when the
  // file cannot be read (locked, damaged); an absent file reads as no keys.
  using Values = std::map<std::string, int32_t, std::less<>>;
  static bool ReadAll(const std::string& path, Values* out, std::string* error);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(std::string_view key) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int32_t>> All() override;
  bool IsPersistent() const override { return true; }
  std::string Describe() const override { return path; }
  std::string SaveProblem() const override { return unsaved.empty() ? std::string() : problem; }

 private:
  SqliteStore(std::string path, sqlite3* db);
  bool Write(std::string_view key, int32_t value, std::string* error);
  void RetryUnsaved();

  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* getStmt = nullptr;
  sqlite3_stmt* setStmt = nullptr;
  sqlite3_stmt* clearStmt = nullptr;
  sqlite3_stmt* allStmt = nullptr;
  // Values whose write failed; they win over the file until a later write gets them through.
  std::map<std::string, int32_t, std::less<>> unsaved;
  std::string problem;                            // why the last write failed
  std::set<std::string, std::less<>> warnedKeys;  // keys whose stored value is no 32-bit integer
};

// Why the store at path takes no writes, in words for the player ("the disk is full", "its folder
// is read-only"); `fallback` (SQLite's own words) when nothing plainer fits.
std::string WhyNotWritable(const std::string& path, const std::string& fallback);

}  // namespace engine

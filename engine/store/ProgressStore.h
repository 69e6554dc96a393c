// The game's only persistent data: 32-bit integers under string keys. Absent keys read 0.
// One store per engine context; the SQLite one lives in the player's data folder, the memory one
// serves tests and the fallback when no file can be used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  virtual int32_t GetInt(std::string_view key) = 0;  // absent -> 0
  // Committed before it returns: true. False when it could not be saved; the value still reads
  // back for the rest of the run and SaveProblem() says why. Callers that cannot do anything
  // about it may ignore the answer, the store has logged it.
  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;                                    // tests and the console only
  virtual std::vector<std::pair<std::string, int32_t>> All() = 0;  // sorted by key; for the console
  virtual bool IsPersistent() const = 0;                           // false for memory
  virtual std::string Describe() const = 0;                        // "memory" or the file path
  // Why progress is not reaching the disk right now, in words a player understands ("the disk is
  // full"); empty while every write is saved (and always for the memory store of tests).
  virtual std::string SaveProblem() const { return {}; }
};

std::unique_ptr<ProgressStore> MakeMemoryStore();

// Opens (or creates) the SQLite store at path; never throws and never returns null. A file that is
// not a readable store is moved aside to "<path>.corrupt-<UTC yyyymmdd-hhmmss>" and a fresh store
// is made. A store that reads but cannot be written (full disk, read-only file or folder) keeps
// what it holds readable, holds new writes in memory and saves them once the file takes writes
// again. When no file can be used at all the memory store stands in, so play goes on.
// ":memory:" gives the memory store. Leftovers of a creation that was killed are removed.
std::unique_ptr<ProgressStore> OpenProgressStore(const std::string& path);

}  // namespace engine

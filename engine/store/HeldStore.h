// The player's store when its file reads but takes no writes (full disk, read-only file or
// folder): what the file held stays readable, new values are held in memory, and every write
// tries the file again, so once it can be written everything held reaches it. Whatever is still
// held at exit gets one last try.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"

namespace engine {

class HeldStore : public ProgressStore {
 public:
  HeldStore(std::string path, SqliteStore::Values stored, std::string problem);
  ~HeldStore() override;

  int32_t GetInt(std::string_view key) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int32_t>> All() override;
  bool IsPersistent() const override { return true; }
  std::string Describe() const override { return path; }
  std::string SaveProblem() const override;

 private:
  bool TrySave();

  std::string path;
  SqliteStore::Values values;  // the file's values with the held writes on top
  SqliteStore::Values held;    // writes the file has not taken yet
  bool clearHeld = false;      // a DeleteAll the file has not seen yet
  std::string problem;
  std::unique_ptr<SqliteStore> file;  // set once the file opened for writing; then all goes there
};

}  // namespace engine

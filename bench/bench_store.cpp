// Cost of the progress store: a committed SetInt on the SQLite file (WAL, synchronous=FULL) next
// to the same write in memory and the same statement on raw SQLite with the same pragmas, and
// GetInt on all three.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/ProgressStore.h"

namespace {

// Gives each benchmark a fresh folder of its own under the system's temp directory and deletes it
// at the end, so no run finds rows left by another.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironshift-bench-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in place, so it gets a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) folder = name.data();
    store = engine::OpenProgressStore(folder + "/progress.db");
  }
  ~TempStore() {
    // The store goes first, so its database is no longer in use when the folder is deleted; the
    // error_code overload reports a failed removal instead of throwing from a destructor.
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string folder;
  std::unique_ptr<engine::ProgressStore> store;
};

// Counting up from 1 on a single key makes every write change the stored value.
void SetIntOn(benchmark::State& state, engine::ProgressStore& store) {
  int32_t value = 0;
  for (auto _ : state) store.SetInt("CurrentLevel1", ++value);
  state.SetItemsProcessed(state.iterations());
}

// The 200 keys are written before the timed loop, so the lookup of LevelScore117 searches a filled
// store and finds 117.
void GetIntOn(benchmark::State& state, engine::ProgressStore& store) {
  for (int i = 0; i < 200; ++i) store.SetInt("LevelScore" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelScore117"));
  state.SetItemsProcessed(state.iterations());
}

void BM_SetIntSqlite(benchmark::State& state) {
  TempStore temp;
  // Without a persistent store the figure would not be SQLite's, so the run ends as an error.
  if (!temp.store->IsPersistent()) {
    state.SkipWithError("no SQLite store in the temp folder");
    return;
  }
  SetIntOn(state, *temp.store);
}

void BM_SetIntMemory(benchmark::State& state) {
  auto store = engine::MakeMemoryStore();
  SetIntOn(state, *store);
}

void BM_GetIntSqlite(benchmark::State& state) {
  TempStore temp;
  if (!temp.store->IsPersistent()) {
    state.SkipWithError("no SQLite store in the temp folder");
    return;
  }
  GetIntOn(state, *temp.store);
}

void BM_GetIntMemory(benchmark::State& state) {
  auto store = engine::MakeMemoryStore();
  GetIntOn(state, *store);
}

// The baseline: one prepared upsert or select on a WAL, synchronous=FULL file, nothing else.
class RawSqlite {
 public:
  // A failed open returns with both statements null, which ok() reports. The table must exist
  // before the statements are prepared, because SQLite compiles them against the schema.
  explicit RawSqlite(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                 "WITHOUT ROWID", nullptr, nullptr, nullptr);
    // The first Set of a key inserts its row and later ones overwrite the value. No transaction is
    // opened around it, so each step commits by itself.
    sqlite3_prepare_v2(db,
                       "INSERT INTO progress(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &set, nullptr);
    sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &get, nullptr);
  }
  ~RawSqlite() {
    // sqlite3_close refuses to close a connection that still has statements, so they are finalized
    // first; finalizing null does nothing.
    sqlite3_finalize(set);
    sqlite3_finalize(get);
    sqlite3_close(db);
  }
  bool ok() const { return set && get; }
  void Set(const std::string& key, int value) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive
    // through the step.
    sqlite3_bind_text(set, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(set, 2, value);
    sqlite3_step(set);
    sqlite3_reset(set);
  }
  int Get(const std::string& key) {
    sqlite3_bind_text(get, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    // A key with no row reads as 0.
    int v = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 0) : 0;
    sqlite3_reset(get);
    return v;
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
};

void BM_SetIntRawSqlite(benchmark::State& state) {
  TempStore temp;
  // Only the folder is wanted here. Since raw is declared after temp, it closes its database
  // before the folder is removed.
  temp.store.reset();
  RawSqlite raw(temp.folder + "/raw.db");
  if (!raw.ok()) {
    state.SkipWithError("raw SQLite did not open");
    return;
  }
  const std::string key = "CurrentLevel1";
  int value = 0;
  for (auto _ : state) raw.Set(key, ++value);
  state.SetItemsProcessed(state.iterations());
}

void BM_GetIntRawSqlite(benchmark::State& state) {
  TempStore temp;
  temp.store.reset();
  RawSqlite raw(temp.folder + "/raw.db");
  if (!raw.ok()) {
    state.SkipWithError("raw SQLite did not open");
    return;
  }
  for (int i = 0; i < 200; ++i) raw.Set("LevelScore" + std::to_string(i), i);
  // Built outside the loop so that the string's construction is not timed.
  const std::string key = "LevelScore117";
  for (auto _ : state) benchmark::DoNotOptimize(raw.Get(key));
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SetIntRawSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetIntRawSqlite);
BENCHMARK(BM_SetIntSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntMemory);
BENCHMARK(BM_GetIntSqlite);
BENCHMARK(BM_GetIntMemory);

BENCHMARK_MAIN();

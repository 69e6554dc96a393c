// Cost of the progress store: a committed SetInt on the SQLite file (WAL, synchronous=FULL) next
// to the same write in memory, and GetInt on both.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/ProgressStore.h"

namespace {

class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironshift-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) folder = name.data();
    store = engine::OpenProgressStore(folder + "/progress.db");
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string folder;
  std::unique_ptr<engine::ProgressStore> store;
};

void SetIntOn(benchmark::State& state, engine::ProgressStore& store) {
  int32_t value = 0;
  for (auto _ : state) store.SetInt("CurrentLevel1", ++value);
  state.SetItemsProcessed(state.iterations());
}

void GetIntOn(benchmark::State& state, engine::ProgressStore& store) {
  for (int i = 0; i < 200; ++i) store.SetInt("LevelScore" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelScore117"));
  state.SetItemsProcessed(state.iterations());
}

void BM_SetIntSqlite(benchmark::State& state) {
  TempStore temp;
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

}  // namespace

BENCHMARK(BM_SetIntSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntMemory);
BENCHMARK(BM_GetIntSqlite);
BENCHMARK(BM_GetIntMemory);

BENCHMARK_MAIN();

// A writer killed at a random moment must leave a sound file holding either the last value it
// was told was saved or the one it was saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <new>
#include <random>
#include <thread>

#include "engine/store/ProgressStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using store_test::TempFolder;

constexpr const char* kKey = "KillCounter";

// Lives in memory shared with the child, mapped before the fork.
struct Acks {
  std::atomic<int32_t> ready;  // the writer has its store open
  std::atomic<int32_t> inFlight;
  std::atomic<int32_t> acknowledged;
};
static_assert(std::atomic<int32_t>::is_always_lock_free, "shared between processes");

[[noreturn]] void RunWriter(const std::string& path, Acks* acks) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
  auto store = engine::OpenProgressStore(path);
  if (!store->IsPersistent()) _exit(3);
  acks->ready.store(1, std::memory_order_seq_cst);
  for (int32_t value = store->GetInt(kKey) + 1;; ++value) {
    acks->inFlight.store(value, std::memory_order_seq_cst);
    store->SetInt(kKey, value);
    acks->acknowledged.store(value, std::memory_order_seq_cst);
  }
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
      result = sqlite3_errmsg(db);
    } else if (sqlite3_step(stmt) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

TEST(SqliteStoreKill, KilledWriterLosesNothingAcknowledged) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  void* block = mmap(nullptr, sizeof(Acks), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  Acks* acks = new (block) Acks{};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMs(1, 25);

  int32_t stored = 0;
  int roundsThatWrote = 0;
  for (int round = 0; round < 20; ++round) {
    acks->inFlight.store(stored);
    acks->acknowledged.store(stored);
    acks->ready.store(0);
    // Nothing of SQLite may be open across the fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunWriter(path, acks);

    // Odd rounds may kill the writer while it is still opening or creating the store; even rounds
    // wait until it writes, so a loaded machine still kills most writers in the middle of a write.
    if (round % 2 == 0) {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!acks->ready.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself, status "
                                     << status;
    int32_t inFlight = acks->inFlight.load();
    int32_t acknowledged = acks->acknowledged.load();

    // Killed before the store was ever created (a loaded machine): nothing may have been acknowledged.
    if (!std::filesystem::exists(path)) {
      EXPECT_EQ(acknowledged, 0) << "round " << round;
      continue;
    }
    ASSERT_EQ(IntegrityCheck(path), "ok") << "round " << round;
    store_test::QuietLog quiet;
    auto store = engine::OpenProgressStore(path);
    ASSERT_TRUE(store->IsPersistent()) << "round " << round;
    EXPECT_TRUE(store_test::LinesWith("", engine::LogLevel::Warning).empty()) << "round " << round;
    int32_t value = store->GetInt(kKey);
    EXPECT_TRUE(value == acknowledged || value == inFlight)
        << "round " << round << ": read " << value << ", acknowledged " << acknowledged << ", in flight "
        << inFlight;
    if (value > stored) ++roundsThatWrote;
    stored = value;
  }
  munmap(block, sizeof(Acks));

  // Rounds killed before their first write prove nothing, so enough of them must have written.
  EXPECT_GE(roundsThatWrote, 5);
  for (const std::string& name : folder.Names()) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
}

}  // namespace

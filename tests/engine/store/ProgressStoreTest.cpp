// What every progress store promises, run on the memory store and on the SQLite file store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "engine/store/ProgressStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using store_test::TempFolder;
using Entries = std::vector<std::pair<std::string, int32_t>>;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

enum class Kind { Memory, Sqlite };

// Opens a fresh store for each test, of the kind the parameter names, so each TEST_P below runs
// once in memory and once on a file.
class StoreContract : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    path = GetParam() == Kind::Memory ? ":memory:" : folder.File("progress.db");
    store = engine::OpenProgressStore(path);
    ASSERT_NE(store, nullptr);
    // Opening can fall back to memory when a file is unusable; without this check the Sqlite runs
    // could pass on the wrong kind of store.
    ASSERT_EQ(store->IsPersistent(), GetParam() == Kind::Sqlite) << store->Describe();
  }

  // Declared before the store: members are destroyed in reverse order, so the store closes its
  // file before the folder object goes.
  TempFolder folder;
  std::string path;
  std::unique_ptr<engine::ProgressStore> store;
};

TEST_P(StoreContract, AbsentKeyReadsZero) {
  EXPECT_EQ(store->GetInt("CurrentLevel1"), 0);
  // GetInt gives 0 for a missing key and for a stored 0 alike; HasKey is what tells them apart.
  EXPECT_FALSE(store->HasKey("CurrentLevel1"));
  EXPECT_TRUE(store->All().empty());
  // Reading does not create the key.
  EXPECT_FALSE(store->HasKey("CurrentLevel1"));
}

TEST_P(StoreContract, OverwritesKeepTheLastValue) {
  // Covers both ends of the range, and a 0 that must still count as a present key.
  for (int32_t value : {1, 0, -1, kMax, kMin, 250, -1000000}) {
    store->SetInt("Coins", value);
    EXPECT_EQ(store->GetInt("Coins"), value);
    EXPECT_TRUE(store->HasKey("Coins"));
  }
  EXPECT_EQ(store->All(), (Entries{{"Coins", -1000000}}));
}

// Keys go in as data, byte for byte: nothing in them is SQL, and near-identical keys stay apart.
const std::vector<std::string> kOddKeys = {
    "LevelLock2",
    "levellock2",
    "LevelLock2 ",
    "it's",
    "say \"hi\"",
    "a;b;c",
    "x'); DROP TABLE progress; --",
    "50%_off*",
    "ключ",
    "日本語",
    "robot🤖",
    "",
    "line\nbreak",
    "back\\slash",
    "?1",
};

TEST_P(StoreContract, KeysAreStoredLiterally) {
  // Each key gets its own value, so a mix-up between two keys shows. The offset covers all signs:
  // index 0 stores -7, index 7 stores 0 and index 14 stores 7.
  for (size_t i = 0; i < kOddKeys.size(); ++i) store->SetInt(kOddKeys[i], static_cast<int32_t>(i) - 7);
  for (size_t i = 0; i < kOddKeys.size(); ++i) {
    EXPECT_EQ(store->GetInt(kOddKeys[i]), static_cast<int32_t>(i) - 7) << "key \"" << kOddKeys[i] << "\"";
    EXPECT_TRUE(store->HasKey(kOddKeys[i])) << "key \"" << kOddKeys[i] << "\"";
  }
  // This casing was never written; a lookup that ignored case would find one of the first two
  // keys.
  EXPECT_FALSE(store->HasKey("LEVELLOCK2"));

  // All() lists every key once, in byte order of the UTF-8 keys.
  Entries expected;
  for (size_t i = 0; i < kOddKeys.size(); ++i)
    expected.emplace_back(kOddKeys[i], static_cast<int32_t>(i) - 7);
  // The keys are unique, so the pairs sort by key alone, and std::string compares its characters
  // as unsigned bytes, which gives the byte order wanted here.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->All(), expected);
}

TEST_P(StoreContract, DeleteAllEmptiesTheStoreAndItStaysWritable) {
  store->SetInt("A", 1);
  store->SetInt("B", 2);
  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(store->HasKey("A"));
  EXPECT_EQ(store->GetInt("B"), 0);
  // Writing after the wipe must work on the same open store, and must not bring "A" back.
  store->SetInt("B", 3);
  EXPECT_EQ(store->All(), (Entries{{"B", 3}}));
}

// The lambda turns the parameter into the end of the test's name, so a failure shows which store
// it came from.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

TEST(MemoryStore, DescribesItselfAndForgetsOnClose) {
  auto store = engine::OpenProgressStore(":memory:");
  EXPECT_EQ(store->Describe(), "memory");
  store->SetInt("A", 5);
  // The new store is opened before the assignment destroys the old one, so the two exist side by
  // side for a moment and must still share nothing.
  store = engine::OpenProgressStore(":memory:");
  EXPECT_EQ(store->GetInt("A"), 0);
}

TEST(SqliteStore, ValuesSurviveCloseAndReopen) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  Entries written = {{"CurrentLevel1", 3}, {"Max", kMax}, {"Min", kMin}, {"it's;", -1}, {"日本語", 42}};
  {
    // The inner scope closes the store, so the folder check and the second opening see only what
    // reached the disk.
    auto store = engine::OpenProgressStore(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Describe(), path);
    // Written and wiped before the real values, to show that a deletion survives the reopening as
    // well.
    store->SetInt("Gone", 9);
    store->DeleteAll();
    for (const auto& [key, value] : written) store->SetInt(key, value);
  }
  // Only the store itself is left: no temporary file, and the WAL was folded in on close.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"progress.db"});

  auto store = engine::OpenProgressStore(path);
  ASSERT_TRUE(store->IsPersistent());
  // All() returns its entries in key order, so the expected list is sorted to match.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(store->All(), written);
  EXPECT_FALSE(store->HasKey("Gone"));
}

TEST(SqliteStore, FileIsInWalMode) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  // The store is a temporary, closed at the end of this statement, before the raw connection opens
  // the file.
  engine::OpenProgressStore(path)->SetInt("A", 1);

  sqlite3* db = nullptr;
  // SQLite records WAL mode in the database file itself, so a separate read-only connection can
  // report it.
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before sqlite3_finalize frees it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST(SqliteStore, CreatesMissingFolders) {
  TempFolder folder;
  std::string path = folder.File("a/b/c/progress.db");
  {
    // Closed at the end of this scope; the value is then read through a second store, which shows
    // the file was really made in the new folders.
    auto store = engine::OpenProgressStore(path);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("A", 7);
  }
  EXPECT_EQ(engine::OpenProgressStore(path)->GetInt("A"), 7);
}

}  // namespace

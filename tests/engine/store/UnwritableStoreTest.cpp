// A store that reads but cannot be written keeps the player's progress readable, holds new writes
// in memory, says so once, answers false for every write it could not save, and saves them all
// once the file takes writes again. Also: leftovers of a killed creation, and values that are not
// what a key holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/store/ProgressStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::LogLevel;
using store_test::LinesWith;
using store_test::QuietLog;
using store_test::ReadBytes;
using store_test::TempFolder;
using store_test::WriteBytes;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Makes a file or folder read-only for this process: a read-only bind mount as root (which
// permissions do not stop), else the permission bits. Undone on destruction.
class ReadOnly {
 public:
  explicit ReadOnly(std::string path) : path(std::move(path)) {
    if (geteuid() == 0) {
      mounted = ::mount(this->path.c_str(), this->path.c_str(), nullptr, MS_BIND, nullptr) == 0;
      if (mounted)
        ok = ::mount(nullptr, this->path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    } else {
      struct stat info {};
      ok = ::stat(this->path.c_str(), &info) == 0 && ::chmod(this->path.c_str(), info.st_mode & 0555) == 0;
      mode = info.st_mode;
    }
  }
  ~ReadOnly() { Undo(); }
  void Undo() {
    if (mounted)
      ::umount2(path.c_str(), MNT_DETACH);
    else if (ok)
      ::chmod(path.c_str(), mode);
    mounted = ok = false;
  }
  bool ok = false;

 private:
  std::string path;
  bool mounted = false;
  mode_t mode = 0;
};

// A small disk of its own (tmpfs, root only), filled up by a filler file that can be dropped.
class SmallDisk {
 public:
  SmallDisk() : folder() {
    ok = geteuid() == 0 && ::mount("tmpfs", folder.path.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallDisk() {
    if (ok) ::umount2(folder.path.c_str(), MNT_DETACH);
  }
  void Fill() {
    std::string filler(4096, 'x');
    FILE* out = std::fopen(folder.File("filler").c_str(), "we");
    while (out && std::fwrite(filler.data(), 1, filler.size(), out) == filler.size() &&
           std::fflush(out) == 0) {
    }
    if (out) std::fclose(out);
  }
  void Free() { std::remove(folder.File("filler").c_str()); }
  TempFolder folder;
  bool ok = false;
};

// Caps the size any file of this process may grow to, the way a full disk would.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved{};
  void (*previousHandler)(int) = nullptr;
};

void WriteProgress(const std::string& path) {
  auto store = engine::OpenProgressStore(path);
  ASSERT_TRUE(store->IsPersistent());
  ASSERT_TRUE(store->SetInt("Coins", 500));
  ASSERT_TRUE(store->SetInt("LevelLock1", 3));
}

// How each case takes writes away from an intact store, and gives them back.
struct Unwritable {
  const char* name;
  const char* problem;  // words the player is shown
  std::function<std::shared_ptr<void>(TempFolder& folder, const std::string& path, bool* ok)> block;
};

const Unwritable kUnwritable[] = {
    {"ReadOnlyFile", "read-only",
     [](TempFolder&, const std::string& path, bool* ok) {
       auto r = std::make_shared<ReadOnly>(path);
       *ok = r->ok;
       return std::static_pointer_cast<void>(r);
     }},
    {"ReadOnlyFolder", "read-only",
     [](TempFolder& folder, const std::string&, bool* ok) {
       auto r = std::make_shared<ReadOnly>(folder.path);
       *ok = r->ok;
       return std::static_pointer_cast<void>(r);
     }},
    {"FullDiskAtStart", "",
     [](TempFolder& folder, const std::string& path, bool* ok) {
       // The file may not grow: SQLite cannot make its shared-memory file at start.
       auto cap = std::make_shared<FileSizeCap>(std::filesystem::file_size(path));
       *ok = true;
       return std::static_pointer_cast<void>(cap);
     }},
};

void PrintTo(const Unwritable& u, std::ostream* out) { *out << u.name; }

class UnwritableStore : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStore, KeepsProgressReadableHoldsWritesAndSavesThemLater) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  WriteProgress(path);
  ASSERT_FALSE(HasFailure());
  std::string before = ReadBytes(path);

  QuietLog quiet;
  bool ok = false;
  std::shared_ptr<void> blocked = GetParam().block(folder, path, &ok);
  if (!ok) GTEST_SKIP() << "cannot make the store unwritable here";
  auto store = engine::OpenProgressStore(path);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->Describe(), path);
  EXPECT_EQ(store->All(), (Entries{{"Coins", 500}, {"LevelLock1", 3}}));
  EXPECT_FALSE(store->SaveProblem().empty());
  EXPECT_NE(store->SaveProblem().find(GetParam().problem), std::string::npos) << store->SaveProblem();

  EXPECT_FALSE(store->SetInt("Coins", 1500));
  EXPECT_FALSE(store->SetInt("LevelLock1", 4));
  EXPECT_EQ(store->GetInt("Coins"), 1500);
  EXPECT_EQ(store->GetInt("LevelLock1"), 4);
  // Said once, however many writes are held.
  EXPECT_EQ(LinesWith("progress cannot be saved", LogLevel::Warning).size(), 1u);
  blocked.reset();
  EXPECT_EQ(ReadBytes(path), before);

  // The file takes writes again: the next write brings everything held along.
  EXPECT_TRUE(store->SetInt("Consent", 1));
  EXPECT_TRUE(store->SaveProblem().empty());
  store.reset();
  EXPECT_EQ(engine::OpenProgressStore(path)->All(),
            (Entries{{"Coins", 1500}, {"Consent", 1}, {"LevelLock1", 4}}));
}

TEST_P(UnwritableStore, WhatIsStillHeldAtExitGetsALastTry) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  WriteProgress(path);
  ASSERT_FALSE(HasFailure());
  QuietLog quiet;
  bool ok = false;
  std::shared_ptr<void> blocked = GetParam().block(folder, path, &ok);
  if (!ok) GTEST_SKIP() << "cannot make the store unwritable here";
  auto store = engine::OpenProgressStore(path);
  EXPECT_FALSE(store->SetInt("Coins", 2500));
  blocked.reset();
  store.reset();
  EXPECT_EQ(engine::OpenProgressStore(path)->GetInt("Coins"), 2500);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableStore, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnwritableStore, FullDiskOnASmallTmpfsIsNamedAndHealsWhenSpaceIsFreed) {
  SmallDisk disk;
  if (!disk.ok) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::string path = disk.folder.File("progress.db");
  WriteProgress(path);
  ASSERT_FALSE(HasFailure());
  disk.Fill();

  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  EXPECT_EQ(store->GetInt("Coins"), 500);
  EXPECT_EQ(store->SaveProblem(), "the disk is full");
  EXPECT_FALSE(store->SetInt("Coins", 1500));
  disk.Free();
  EXPECT_TRUE(store->SetInt("Mode", 2));
  store.reset();
  EXPECT_EQ(engine::OpenProgressStore(path)->All(),
            (Entries{{"Coins", 1500}, {"LevelLock1", 3}, {"Mode", 2}}));
}

TEST(UnwritableStore, AFolderThatCannotBeMadeAnswersEveryWriteAsNotSaved) {
  TempFolder folder;
  WriteBytes(folder.File("afile"), "not a folder");
  QuietLog quiet;
  auto store = engine::OpenProgressStore(folder.File("afile/progress.db"));
  EXPECT_FALSE(store->SetInt("Coins", 5));
  EXPECT_EQ(store->GetInt("Coins"), 5);
  EXPECT_FALSE(store->SaveProblem().empty());
}

TEST(StoreWriteAnswer, AWriteThatFailedMidRunAnswersFalseUntilTheDiskTakesWritesAgain) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  auto store = engine::OpenProgressStore(path);
  EXPECT_TRUE(store->SetInt("CurrentLevel1", 1));
  EXPECT_TRUE(store->SaveProblem().empty());
  QuietLog quiet;
  {
    FileSizeCap full(std::filesystem::file_size(path + "-wal"));
    EXPECT_FALSE(store->SetInt("CurrentLevel1", 2));
    EXPECT_FALSE(store->SaveProblem().empty());
  }
  EXPECT_TRUE(store->SetInt("Coins", 10));
  EXPECT_TRUE(store->SaveProblem().empty());
  EXPECT_TRUE(engine::OpenProgressStore(":memory:")->SetInt("Coins", 1));
}

// A start killed while it built the store leaves "<name>.new-<pid>" files behind.
TEST(StaleCreation, FilesOfAGoneProcessAreRemovedAndALiveOnesKept) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string stale = path + ".new-" + std::to_string(gone);
  const std::string live = path + ".new-" + std::to_string(getppid());
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) WriteBytes(stale + suffix, "half made");
  WriteBytes(live, "still being made");
  WriteBytes(folder.File("progress.db.new-notes.txt"), "not ours");

  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  EXPECT_TRUE(store->SetInt("Coins", 1));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"progress.db", "progress.db-shm", "progress.db-wal",
                                                      "progress.db.new-" + std::to_string(getppid()),
                                                      "progress.db.new-notes.txt"}));
}

// Values a hand-edited file may hold: each reads as before, and its key is named once.
TEST(StoredValueTypes, ValuesThatAreNoInt32AreReadAndNamedOnceEach) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  WriteProgress(path);
  ASSERT_FALSE(HasFailure());
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO progress VALUES('Big', 99999999999), ('Word', 'lots'), "
                           "('Half', 2.75), ('Small', -99999999999)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  const std::pair<const char*, int32_t> kReads[] = {
      {"Big", INT32_MAX}, {"Word", 0}, {"Half", 2}, {"Small", INT32_MIN}, {"Coins", 500}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& [key, value] : kReads) EXPECT_EQ(store->GetInt(key), value) << key;
    store->All();
  }
  for (const auto& [key, value] : kReads) {
    size_t expected = std::string_view(key) == "Coins" ? 0u : 1u;
    EXPECT_EQ(LinesWith(std::string("\"") + key + "\"", LogLevel::Warning).size(), expected) << key;
  }
  EXPECT_EQ(LinesWith("'lots'", LogLevel::Warning).size(), 1u);
}

}  // namespace

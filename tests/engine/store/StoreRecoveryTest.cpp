// Opening never fails the game: a damaged file is kept aside and replaced, an unusable location
// falls back to memory, and a failed write stays visible for the rest of the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <set>

#include "engine/store/MoveAside.h"
#include "engine/store/ProgressStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::LogLevel;
using store_test::LinesWith;
using store_test::QuietLog;
using store_test::ReadBytes;
using store_test::TempFolder;
using store_test::WriteBytes;

// The ASSERT macros return only from this helper, so a failed statement doesn't stop the calling
// test by itself; DamagedStore checks HasFailure() after running its maker for that reason.
void RawExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// mt19937 yields the same sequence for a given seed on every platform, so equal arguments give
// equal bytes. WalAndShmMoveWithTheFile relies on this: it generates its expected contents again
// instead of keeping copies.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real store with enough rows to span several pages, cut in half.
void WriteTruncatedStore(const std::string& path) {
  {
    // The inner scope destroys the store before its file is read, so the bytes are not taken from
    // under an open store.
    auto store = engine::OpenProgressStore(path);
    ASSERT_TRUE(store->IsPersistent());
    for (int i = 0; i < 600; ++i) store->SetInt("LevelScore" + std::to_string(i), i);
  }
  std::string bytes = ReadBytes(path);
  // More than 16384 bytes must be there, so that the half kept is still over 8192 bytes and the
  // cut falls well inside the data.
  ASSERT_GT(bytes.size(), 4u * 4096u);
  WriteBytes(path, bytes.substr(0, bytes.size() / 2));
}

// Reads count bytes, at most four, with the most significant first: 0x10 0x00 gives 0x10 << 8 |
// 0x00 = 4096. The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended
// over the bits already gathered. The caller must make sure that at + count lies within bytes.
uint32_t BigEndian(const std::string& bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A store whose rows all read fine but whose list of free pages is garbage: only the integrity
// check sees it, and the next writes would build on it.
void WriteStoreWithDamagedFreeList(const std::string& path) {
  {
    auto store = engine::OpenProgressStore(path);
    ASSERT_TRUE(store->IsPersistent());
    for (int i = 0; i < 600; ++i) store->SetInt("LevelScore" + std::to_string(i), i);
    // Dropping 600 rows empties the pages that held them, which is what puts pages on the free
    // list. The row written next leaves the store something that still reads correctly.
    store->DeleteAll();
    store->SetInt("CurrentLevel1", 1);
  }
  std::string bytes = ReadBytes(path);
  // An SQLite file starts with a 100-byte header; both fields read below lie in it.
  ASSERT_GE(bytes.size(), 100u);
  uint32_t pageSize = BigEndian(bytes, 16, 2);
  uint32_t firstTrunk = BigEndian(bytes, 32, 4);
  // Zero would mean there are no free pages to damage, and page 1 holds the header and schema,
  // whose loss would be a different kind of damage.
  ASSERT_GT(firstTrunk, 1u);
  ASSERT_LE(size_t{firstTrunk} * pageSize, bytes.size());
  // Pages count from 1, so page n starts at (n - 1) * pageSize: with 4096-byte pages, page 3
  // covers bytes 8192 to 12287. Replacing it with equally many bytes keeps the file size and the
  // position of all other pages.
  bytes.replace(size_t{firstTrunk - 1} * pageSize, pageSize, RandomBytes(pageSize, 11));
  WriteBytes(path, bytes);
}

// The one moved-aside name in the folder (companions share it with a suffix); empty if none or several.
std::string AsideFile(const TempFolder& folder) {
  const std::string prefix = "progress.db.corrupt-";
  // Each d stands for one digit and the dash for itself, so "20231114-221320" fits. A name is
  // split after these 15 characters: "progress.db.corrupt-20231114-221320-wal" gives a base ending
  // in 221320 and the suffix "-wal".
  const std::string stamp = "dddddddd-dddddd";
  std::set<std::string> bases;
  for (const std::string& name : folder.Names()) {
    if (!name.starts_with(prefix) || name.size() < prefix.size() + stamp.size()) continue;
    std::string base = name.substr(0, prefix.size() + stamp.size());
    std::string suffix = name.substr(base.size());
    bool stamped = true;
    for (size_t i = 0; i < stamp.size(); ++i) {
      char c = base[prefix.size() + i];
      stamped = stamped && (stamp[i] == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == '-');
    }
    // A name that was counted up, such as one ending in "-2", has none of these suffixes and is
    // passed over.
    if (stamped && (suffix.empty() || suffix == "-wal" || suffix == "-shm" || suffix == "-journal")) {
      bases.insert(base);
    }
  }
  // The set folds a file and its companions into one base. A companion alone is enough to produce
  // the base, so a result doesn't prove that the main file itself was moved.
  return bases.size() == 1 ? folder.File(*bases.begin()) : "";
}

// The name becomes the last part of the test's name, so it must be unique and hold only characters
// GoogleTest allows there. The maker receives a path in a fresh folder and must create the file
// itself.
struct DamagedFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

const DamagedFile kDamagedFiles[] = {
    {"RandomBytes", [](const std::string& path) { WriteBytes(path, RandomBytes(9000, 7)); }},
    {"TruncatedStore", WriteTruncatedStore},
    {"DamagedFreeList", WriteStoreWithDamagedFreeList},
    {"EmptyFile", [](const std::string& path) { WriteBytes(path, ""); }},
    {"TextFile", [](const std::string& path) { WriteBytes(path, "CurrentLevel1=3\nLevelLock2=1\n"); }},
    // Sound SQLite files that are not ours: no table, or a table we cannot read.
    {"ForeignDatabase",
     [](const std::string& path) { RawExec(path, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"WrongColumns",
     [](const std::string& path) {
       // The table has the store's own name but lacks the value column, so looking for the table
       // by name alone would not reveal the mismatch.
       RawExec(
           path,
           "CREATE TABLE progress(name TEXT PRIMARY KEY, points INT); INSERT INTO progress VALUES('a', 1)");
     }},
};

// GoogleTest finds this through the parameter's namespace; without it, a failing case would be
// printed as raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

class DamagedStore : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStore, IsMovedAsideAndReplacedByAnEmptyStore) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  GetParam().make(path);
  ASSERT_FALSE(HasFailure());
  // Taken before the store is opened, so the moved file can be compared byte for byte with what
  // was damaged.
  std::string original = ReadBytes(path);

  // Starts only after the maker has run, because some makers open stores themselves and their log
  // lines must not count below.
  QuietLog quiet;
  {
    auto store = engine::OpenProgressStore(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Describe(), path);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("CurrentLevel1", 4);
  }
  // Reading the value through a second store shows that the replacement reached the disk and opens
  // as a sound store.
  EXPECT_EQ(engine::OpenProgressStore(path)->GetInt("CurrentLevel1"), 4);

  std::string aside = AsideFile(folder);
  ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(folder.Names());
  EXPECT_EQ(ReadBytes(aside), original);

  std::vector<std::string> warnings = LinesWith(path, LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];
  EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreCompanions, WalAndShmMoveWithTheFile) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  // The three files differ in size and seed, so a companion moved under the wrong name would fail
  // the comparisons.
  WriteBytes(path, RandomBytes(8192, 1));
  WriteBytes(path + "-wal", RandomBytes(5000, 2));
  WriteBytes(path + "-shm", RandomBytes(32768, 3));

  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->All().empty());
  std::string aside = AsideFile(folder);
  ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(folder.Names());
  EXPECT_EQ(ReadBytes(aside), RandomBytes(8192, 1));
  EXPECT_EQ(ReadBytes(aside + "-wal"), RandomBytes(5000, 2));
  EXPECT_EQ(ReadBytes(aside + "-shm"), RandomBytes(32768, 3));
}

TEST(DamagedStoreCompanions, WalOfADamagedStoreIsKeptAsItWas) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  WriteStoreWithDamagedFreeList(path);
  ASSERT_FALSE(HasFailure());
  // Committed but not yet folded into the file, as a killed game leaves it.
  std::string main, wal;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE progress SET value = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    // Both files are copied while the connection is open, since closing the last connection folds
    // the WAL into the main file and deletes it. Writing the copies back after the close recreates
    // the state a killed process leaves.
    main = ReadBytes(path);
    wal = ReadBytes(path + "-wal");
    sqlite3_close(db);
  }
  ASSERT_FALSE(wal.empty());
  WriteBytes(path, main);
  WriteBytes(path + "-wal", wal);

  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->All().empty());
  std::string aside = AsideFile(folder);
  ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(folder.Names());
  EXPECT_EQ(ReadBytes(aside), main);
  EXPECT_EQ(ReadBytes(aside + "-wal"), wal);
}

TEST(DamagedStoreCompanions, LeftoverWalWithoutItsFileIsNotReplayed) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  std::string wal = RandomBytes(5000, 4);
  WriteBytes(path + "-wal", wal);

  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->All().empty());
  EXPECT_EQ(LinesWith(path, LogLevel::Warning).size(), 1u);
  std::string aside = AsideFile(folder);
  // The base is found from the moved "-wal" name alone.
  ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(folder.Names());
  EXPECT_FALSE(std::filesystem::exists(aside));  // there was no main file to move
  EXPECT_EQ(ReadBytes(aside + "-wal"), wal);
}

TEST(MoveAside, CountsUpWhenTheNameIsTaken) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  // A fixed time makes the stamp predictable, and reusing it in each round forces the name
  // collision. The first name carries no number, so counting starts at "-2".
  const std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  std::string base = path + ".corrupt-20231114-221320";
  const std::pair<std::string, std::string> rounds[] = {
      {"first", base}, {"second", base + "-2"}, {"third", base + "-3"}};
  for (const auto& [bytes, expectedName] : rounds) {
    WriteBytes(path, bytes);
    std::string error;
    EXPECT_EQ(engine::MoveAside(path, when, &error), expectedName) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadBytes(expectedName), bytes);
  }
}

TEST(UnusableStore, FallsBackToMemoryWhenTheFolderCannotBeMade) {
  TempFolder folder;
  // A regular file in place of the parent folder stops even root, which permission bits would not.
  WriteBytes(folder.File("afile"), "not a folder");
  std::string path = folder.File("afile/progress.db");

  QuietLog quiet;
  auto store = engine::OpenProgressStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->Describe(), "memory");
  EXPECT_EQ(LinesWith(path, LogLevel::Warning).size(), 1u);
  store->SetInt("CurrentLevel1", 2);
  EXPECT_EQ(store->GetInt("CurrentLevel1"), 2);
  EXPECT_EQ(ReadBytes(folder.File("afile")), "not a folder");
}

TEST(UnusableStore, LockedStoreIsLeftAloneAndPlayGoesOnInMemory) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  engine::OpenProgressStore(path)->SetInt("CurrentLevel1", 5);
  std::string before = ReadBytes(path);

  // Another process holding the file exclusively: a reason to wait, never to discard the file.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode set before
  // it shuts them out too.
  ASSERT_EQ(
      sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
      SQLITE_OK);
  {
    QuietLog quiet;
    auto store = engine::OpenProgressStore(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(LinesWith(path, LogLevel::Warning).size(), 1u);
    // This value lives only in the fallback store, which is gone before the holder lets go of the
    // file. That is why the file still answers 5 at the end.
    store->SetInt("CurrentLevel1", 6);
    EXPECT_EQ(store->GetInt("CurrentLevel1"), 6);
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  // Neither a moved-aside copy nor a companion may remain.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"progress.db"});
  EXPECT_EQ(engine::OpenProgressStore(path)->GetInt("CurrentLevel1"), 5);
}

// Something at the store's path that is no file of ours (a FIFO, a socket, a device, a folder):
// refused with one line before anything opens it, and play goes on in memory. Opening a FIFO
// for reading would wait for a writer that never comes.
TEST(UnusableStore, APathThatIsNoRegularFileIsRefusedAtOnceAndPlayGoesOnInMemory) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& path)> make;
  };
  const Case kCases[] = {
      {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"socket",
       [](const std::string& p) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // The path and its terminator must fit the fixed array: with 108 bytes, 107 characters
         // fit and 108 do not.
         if (p.size() >= sizeof address.sun_path) return false;
         std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         // Closing the descriptor leaves the socket's name in the folder, which is all the case
         // needs.
         if (fd >= 0) ::close(fd);
         return bound;
       }},
      {"device", [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; }},
      {"folder", [](const std::string& p) { return std::filesystem::create_directory(p); }},
  };
  for (const Case& c : kCases) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    ASSERT_TRUE(c.make(path)) << c.name;
    QuietLog quiet;
    // Opening runs on its own thread so that the wait can be bounded. The future's destructor
    // waits for that thread, so a stuck open has to be released before the test can move on.
    auto opening = std::async(std::launch::async, [&] { return engine::OpenProgressStore(path); });
    if (opening.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      // Let a reader stuck in open go (as often as it opens again), so the test ends and says so.
      while (opening.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        // With O_NONBLOCK, opening a FIFO for writing fails at once when no reader is there, so
        // this loop cannot get stuck itself.
        int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
      }
      ADD_FAILURE() << c.name << ": opening the store waited on it";
      continue;
    }
    auto store = opening.get();
    ASSERT_NE(store, nullptr) << c.name;
    EXPECT_FALSE(store->IsPersistent()) << c.name;
    EXPECT_EQ(store->Describe(), "memory") << c.name;
    EXPECT_EQ(LinesWith(path, LogLevel::Info).size(), 1u) << c.name;
    EXPECT_EQ(LinesWith("not a regular file", LogLevel::Warning).size(), 1u) << c.name;
    store->SetInt("Coins", 700);
    EXPECT_EQ(store->GetInt("Coins"), 700) << c.name;
    // The object at the path must still be there under its own name, with nothing created beside
    // it.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"progress.db"}) << c.name;
  }
}

// Caps the size any file of this process may grow to, the way a full disk would.
class FileSizeCap {
 public:
  // The limit applies to the whole process, so keep the object's scope short. SIGXFSZ is ignored
  // before the limit drops, because its default action would end the process; ignored, an
  // oversized write just fails with an error.
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    // The limit goes back before the handler, so no write can meet the cap while the signal is
    // deadly again.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved{};
  void (*previousHandler)(int) = nullptr;
};

TEST(StoreWriteError, FailedWriteIsLoggedAndStillReadThisRun) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  auto store = engine::OpenProgressStore(path);
  ASSERT_TRUE(store->IsPersistent());
  store->SetInt("CurrentLevel1", 1);
  // The cap below is measured from this file, and file_size throws if it is missing.
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));

  QuietLog quiet;
  {
    // Capped at its present size, the WAL cannot take another appended frame, so both writes fail.
    FileSizeCap full(std::filesystem::file_size(path + "-wal"));
    store->SetInt("CurrentLevel1", 2);
    store->SetInt("LevelLock3", 1);
  }
  // The quotes tie each match to the exact key, and each failed write must log its own error.
  EXPECT_EQ(LinesWith("\"CurrentLevel1\"", LogLevel::Error).size(), 1u);
  EXPECT_EQ(LinesWith("\"LevelLock3\"", LogLevel::Error).size(), 1u);
  EXPECT_EQ(store->GetInt("CurrentLevel1"), 2);
  // This key never reached the file, so it can only be answered from memory.
  EXPECT_TRUE(store->HasKey("LevelLock3"));
  EXPECT_EQ(store->All(),
            (std::vector<std::pair<std::string, int32_t>>{{"CurrentLevel1", 2}, {"LevelLock3", 1}}));

  // Once the disk takes writes again, the values held in memory reach the file too.
  store->SetInt("Coins", 10);
  // Destroying the store first means the reopened one gets its values from the file, including the
  // two whose own writes had failed.
  store.reset();
  auto reopened = engine::OpenProgressStore(path);
  EXPECT_EQ(reopened->All(), (std::vector<std::pair<std::string, int32_t>>{
                                 {"Coins", 10}, {"CurrentLevel1", 2}, {"LevelLock3", 1}}));
}

}  // namespace

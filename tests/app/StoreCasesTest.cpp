// The game itself started on damaged and unwritable stores: it starts and runs, keeps what can
// be read, and never discards the player's file (a damaged one is moved aside, kept).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "tests/app/RunGame.h"

namespace {

namespace fs = std::filesystem;

// Opening creates the file if it is missing, and one call may run several statements separated by
// semicolons.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The two values are the ones the Kept cases read back at the end, so they must match the checks
// there.
void GoodStore(const std::string& path) {
  Sql(path,
      "PRAGMA journal_mode=WAL; CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
      "WITHOUT ROWID; INSERT INTO progress VALUES('Coins', 4200), ('LevelLock1', 6)");
}

void Bytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the game starts. An empty string still creates a file, of length zero.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Random(size_t n) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 dice(5);
  std::string s(n, 0);
  for (char& c : s) c = static_cast<char>(dice());
  return s;
}

// What the folder holds afterwards: the store's name and any kept-aside copies.
bool KeptAside(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("progress.db.corrupt-")) return true;
  return false;
}

// Gives -1 when the file cannot be opened or has no such row, which no expected value equals.
// Opening read-only also keeps the check from creating a missing store.
int32_t Read(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  int32_t value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    std::string sql = std::string("SELECT value FROM progress WHERE key='") + key + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// Kept: the good rows are still in the file at its path. MovedAside: a renamed copy lies in the
// folder. Fresh: there were no rows to save, and a directory or fifo in the store's place must
// still be there.
enum class Expect { Kept, MovedAside, Fresh };

struct StoreCase {
  const char* name;
  // Runs once the folder exists; path is where the game will look for its store, and need not
  // exist yet.
  std::function<void(const fs::path& folder, const std::string& path)> make;
  Expect expect;
  const char* says;  // a log line the game must write
};

const StoreCase kCases[] = {
    {"Intact", [](const fs::path&, const std::string& p) { GoodStore(p); }, Expect::Kept, "progress store"},
    {"RandomBytes", [](const fs::path&, const std::string& p) { Bytes(p, Random(9000)); }, Expect::MovedAside,
     "moved it to"},
    {"Empty", [](const fs::path&, const std::string& p) { Bytes(p, ""); }, Expect::MovedAside, "moved it to"},
    {"Truncated",
     [](const fs::path&, const std::string& p) {
       GoodStore(p);
       // Brings every row from the WAL into the main file, so that the cut below is made in a
       // complete database.
       Sql(p, "PRAGMA wal_checkpoint(TRUNCATE)");
       std::ifstream in(p, std::ios::binary);
       std::stringstream all;
       all << in.rdbuf();
       in.close();
       // 100 bytes is the length of SQLite's file header, so the file still begins like a database
       // but its first page is cut short.
       Bytes(p, all.str().substr(0, 100));
     },
     Expect::MovedAside, "moved it to"},
    {"ADirectory", [](const fs::path&, const std::string& p) { fs::create_directory(p); }, Expect::Fresh,
     "not a regular file"},
    {"AFifo", [](const fs::path&, const std::string& p) { ::mkfifo(p.c_str(), 0600); }, Expect::Fresh,
     "not a regular file"},
    {"StaleWal", [](const fs::path&, const std::string& p) { Bytes(p + "-wal", Random(5000)); },
     Expect::Fresh, "-wal/-shm files were left behind"},
    {"WrongValueTypes",
     [](const fs::path&, const std::string& p) {
       GoodStore(p);
       // The table is not strict, so SQLite stores all three as given: a text, a fraction, and a
       // whole number above the 32-bit limit of 2147483647. The good rows beside them must
       // survive.
       Sql(p, "INSERT INTO progress VALUES('Mode', 'lots'), ('Tank1', 2.75), ('ModeLock', 99999999999)");
     },
     Expect::Kept, "which is not a 32-bit integer"},
    {"MissingFolder", [](const fs::path&, const std::string&) {}, Expect::Fresh, "progress store"},
    // Made read-only below (a bind mount as root, else the permission bits).
    {"ReadOnlyFolder", [](const fs::path&, const std::string& p) { GoodStore(p); }, Expect::Kept,
     "progress cannot be saved"},
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class StoreCases : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreCases, TheGameStartsAndKeepsWhatCanBeRead) {
  const StoreCase& c = GetParam();
  fs::path folder =
      fs::temp_directory_path() / ("ironshift-storecase-" + std::to_string(getpid()) + "-" + c.name);
  fs::remove_all(folder);
  // For MissingFolder the store lies two levels below the folder, and neither level is created
  // here.
  fs::path inner = std::string(c.name) == "MissingFolder" ? folder / "not" / "yet" : folder;
  fs::create_directories(folder);
  const std::string path = (inner / "progress.db").string();
  c.make(folder, path);
  // mounted records which way the folder was made read-only, so that the matching one is undone
  // after the run.
  bool readOnly = std::string(c.name) == "ReadOnlyFolder", mounted = false;
  if (readOnly) {
    // Permission bits do not stop root, so as root the folder is bound onto itself and that mount
    // made read-only.
    if (geteuid() == 0) {
      mounted = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
      // The first bind ignores a read-only flag, so it takes a second call that remounts. If that
      // fails, the writable mount is taken off again and the case is skipped.
      if (mounted &&
          ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(folder.c_str(), MNT_DETACH);
        mounted = false;
      }
      if (!mounted) GTEST_SKIP() << "cannot mount here";
    } else {
      // Files in the folder can still be listed and opened, but none can be created, renamed or
      // removed there.
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
  }
  // Every scene once, a few frames each, and what the store holds as the console lists it.
  apptest::Ran ran =
      apptest::RunGame({"--headless", "--store", path, "--script", "-"},
                       "scene 1\nframes 5\nscene 2\nscene 3\nscene 4\nframes 20\nstore list\n");
  EXPECT_EQ(ran.code, 0) << ran.out;
  EXPECT_NE(ran.out.find(c.says), std::string::npos) << ran.out;
  // In a build with the sanitizer, a memory error reported by the game shows up in its output.
  EXPECT_EQ(ran.out.find("AddressSanitizer"), std::string::npos) << ran.out;
  // Must come before the folder is removed at the end, which a read-only mount or the reduced
  // permissions would prevent.
  if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
  if (readOnly && !mounted) fs::permissions(folder, fs::perms::owner_all);
  // The game's own store list must show the saved coins, so an unwritable store is still read.
  if (readOnly) EXPECT_NE(ran.out.find(R"("Coins":4200)"), std::string::npos) << ran.out;
  switch (c.expect) {
    case Expect::Kept:
      // Read from the file by a separate connection after the game has ended, so this tests what
      // is on disk.
      EXPECT_EQ(Read(path, "Coins"), 4200);
      EXPECT_EQ(Read(path, "LevelLock1"), 6);
      break;
    case Expect::MovedAside:
      EXPECT_TRUE(KeptAside(folder));
      break;
    case Expect::Fresh:
      if (std::string(c.name) == "ADirectory") EXPECT_TRUE(fs::is_directory(path));  // left alone
      if (std::string(c.name) == "AFifo") EXPECT_TRUE(fs::is_fifo(path));
      break;
  }
  fs::remove_all(folder);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits. The test also compares some of them as strings, so renaming a case means changing those
// places.
INSTANTIATE_TEST_SUITE_P(Table, StoreCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unwritable stores (read-only file, read-only folder, full disk) are played through in
// UnwritableStoreTest at the store level, and with the notice in the save_notice script.

}  // namespace

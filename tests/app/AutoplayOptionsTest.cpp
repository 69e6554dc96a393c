// The autoplay options are read as strictly as the others: a bad level or mode, or a bot option
// without --autoplay, exits 2 with what was wrong before a level is loaded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/app/RunGame.h"

namespace {

struct BadAutoplay {
  std::vector<std::string> args;
  // Needs to appear only somewhere in the output, so the game may print more around it.
  const char* says;
};

TEST(AutoplayOptions, BadValuesExitWith2AndSayWhatWasWrong) {
  // The numbers lie just outside the ranges: 0 and 11 for levels 1 to 10, 5 and -1 for modes 1 to
  // 4. "2.0" is refused although its value is whole.
  const BadAutoplay kCases[] = {
      {{"--autoplay", "--level", "0"}, "--level takes a level from 1 to 10"},
      {{"--autoplay", "--level", "11"}, "--level takes a level from 1 to 10"},
      {{"--autoplay", "--level", "2.0"}, "--level takes a level from 1 to 10"},
      {{"--autoplay", "--mode", "5"}, "--mode takes a mode from 1 to 4"},
      {{"--autoplay", "--mode", "-1"}, "--mode takes a mode from 1 to 4"},
      {{"--autoplay", "--mode"}, "--mode needs a number"},
      {{"--level", "3"}, "go with --autoplay"},
      {{"--still"}, "go with --autoplay"},
      {{"--autoplay", "--frames", "10"}, "--autoplay plays the levels itself"},
      {{"--autoplay", "--script", "-"}, "--autoplay plays the levels itself"},
  };
  for (const BadAutoplay& c : kCases) {
    // The common arguments come first and keep each run off any store file; the case's own are
    // appended after them.
    std::vector<std::string> args = {"--headless", "--store", ":memory:"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    apptest::Ran ran = apptest::RunGame(args);
    EXPECT_EQ(ran.code, 2) << ::testing::PrintToString(c.args) << "\n" << ran.out;
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << "\n" << ran.out;
  }
}

// The bot's runs are no player's progress: unless --store names a file, it plays on a store in
// memory and leaves the player's store (the default one, or the one IRONSHIFT_STORE names) alone.
TEST(AutoplayStore, OnlyAStoreNamedWithStoreIsWritten) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool storeOption;    // --store <folder>/given.db
    bool storeVariable;  // IRONSHIFT_STORE=<folder>/variable.db
    // Relative to the folder, as the scan below reports it.
    const char* written;  // the one file under the folder that holds the bot's level, or none
  };
  // All four combinations of the two switches; only the option may lead to a written file, even
  // when the variable is set too.
  const Case kCases[] = {
      {"default", false, false, nullptr},
      {"variable", false, true, nullptr},
      {"option", true, false, "given.db"},
      {"option over variable", true, true, "given.db"},
  };
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("ironshift-autoplay-store-" + std::to_string(getpid()));
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const char* oldStore = std::getenv("IRONSHIFT_STORE");
  // Copied before the loop, because setenv and unsetenv may invalidate the pointers getenv
  // returned. An empty optional means the variable was not set, which is not the same as set to an
  // empty string.
  const std::optional<std::string> savedData = oldData ? std::optional<std::string>(oldData) : std::nullopt;
  const std::optional<std::string> savedStore = oldStore ? std::optional<std::string>(oldStore) : std::nullopt;
  for (const Case& c : kCases) {
    // Each case starts with an empty folder, so a file left by the case before cannot count as
    // written by this one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The game inherits this environment, so a default store placed under the data home would land
    // in the folder and be found by the scan.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    if (c.storeVariable)
      setenv("IRONSHIFT_STORE", (folder / "variable.db").c_str(), 1);
    else
      unsetenv("IRONSHIFT_STORE");
    // Mode 3 is also the mark the scan looks for in the stores, so the two numbers must change
    // together.
    std::vector<std::string> args = {"--headless", "--dt", "0.5", "--autoplay", "--mode", "3", "--level", "2", "--still"};
    if (c.storeOption) args.insert(args.end(), {"--store", (folder / "given.db").string()});
    apptest::Ran ran = apptest::RunGame(args);
    EXPECT_EQ(ran.code, 0) << c.name << "\n" << ran.out;
    EXPECT_NE(ran.out.find(R"("level":2,"mode":3,"result":"lost")"), std::string::npos) << c.name << "\n" << ran.out;
    std::vector<std::string> written;
    // Goes into subfolders too, as a default store need not lie at the top. Side files such as
    // given.db-wal have the extension .db-wal and are passed over.
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (!e.is_regular_file() || e.path().extension() != ".db") continue;
      sqlite3* db = nullptr;
      // Stays 0 when the file cannot be opened, has no progress table or has no Mode row, so such
      // a file is not listed.
      int32_t mode = 0;
      if (sqlite3_open_v2(e.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key='Mode'", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
          mode = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
      }
      // SQLite wants the handle closed even when opening it failed.
      sqlite3_close(db);
      if (mode == 3) written.push_back(fs::relative(e.path(), folder).string());
    }
    const std::vector<std::string> expected =
        c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{};
    // Compares whole lists, so an additional store holding the bot's mode fails the case just as a
    // missing one does.
    EXPECT_EQ(written, expected) << c.name;
  }
  // Puts the environment back for later tests in this process, unsetting what was not set before.
  if (savedData) setenv("XDG_DATA_HOME", savedData->c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (savedStore) setenv("IRONSHIFT_STORE", savedStore->c_str(), 1); else unsetenv("IRONSHIFT_STORE");
  fs::remove_all(folder);
}

}  // namespace

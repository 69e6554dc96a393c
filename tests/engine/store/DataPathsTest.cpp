/*
 * Checks where the progress store and its log go by default, and how the store's folder is made.
 * The path tests steer DefaultStorePath through environment variables, which EnvVar sets and then
 * restores so one case cannot leak into the next. The folder tests work on real directories inside
 * a TempFolder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/store/DataPaths.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  // A null value unsets the variable while "" sets it to an empty text; the cases below need both.
  EnvVar(const char* name, const char* value) : name(name) {
    // Copied into a string, because setenv or unsetenv may invalidate the pointer getenv gave.
    if (const char* old = std::getenv(name)) saved = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      // A variable that was absent before is removed again, not left behind empty.
      unsetenv(name);
    }
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Not copied, so the name must outlive this object; the tests pass literals.
  const char* name;
  std::optional<std::string> saved;
};

// One environment and the path it must lead to; null means the variable is unset.
struct PathCase {
  const char* store;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataPaths, DefaultStorePathPrefersTheStoreVariableThenXdgThenHome) {
  const PathCase cases[] = {
      {"/saves/mine.db", "/xdg", "/home/p", "/saves/mine.db"},
      {"", "/xdg", "/home/p", "/xdg/ironshift/progress.db"},
      {nullptr, "/xdg", "/home/p", "/xdg/ironshift/progress.db"},
      {nullptr, "", "/home/p", "/home/p/.local/share/ironshift/progress.db"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/ironshift/progress.db"},
      {"relative.db", nullptr, "/home/p", "relative.db"},
  };
  for (const PathCase& c : cases) {
    // Built inside the loop, so each case's variables are put back before the next case starts.
    EnvVar store("IRONSHIFT_STORE", c.store);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(engine::DefaultStorePath(), c.expected) << "IRONSHIFT_STORE=" << (c.store ? c.store : "(unset)")
                                                      << " XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataPaths, DefaultStorePathWithoutHomeStillEndsInTheGameFolder) {
  EnvVar store("IRONSHIFT_STORE", nullptr);
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  EnvVar home("HOME", nullptr);
  std::string path = engine::DefaultStorePath();
  // Without HOME the front of the path depends on the machine, so only its end is fixed.
  EXPECT_TRUE(path.ends_with("/.local/share/ironshift/progress.db")) << path;
}

TEST(DataPaths, EnsureParentFolderMakesTheWholeChain) {
  store_test::TempFolder folder;
  EXPECT_TRUE(engine::EnsureParentFolder(folder.File("a/b/c/progress.db")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));
  // Only the folders are made, not the file itself.
  EXPECT_FALSE(std::filesystem::exists(folder.File("a/b/c/progress.db")));
  EXPECT_TRUE(engine::EnsureParentFolder(folder.File("a/b/c/progress.db")));  // already there
  EXPECT_TRUE(engine::EnsureParentFolder("progress.db"));                     // the current folder
}

TEST(DataPaths, EnsureParentFolderFailsUnderARegularFile) {
  store_test::TempFolder folder;
  store_test::WriteBytes(folder.File("afile"), "x");
  // A regular file cannot hold entries, so both a direct child and a deeper one must report
  // failure.
  EXPECT_FALSE(engine::EnsureParentFolder(folder.File("afile/progress.db")));
  EXPECT_FALSE(engine::EnsureParentFolder(folder.File("afile/deeper/progress.db")));
}

TEST(DataPaths, LogPathBesideTheStore) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/p/.local/share/ironshift/progress.db", "/home/p/.local/share/ironshift/ironshift.log"},
      {"saves/mine.db", "saves/ironshift.log"},
      {"mine.db", "ironshift.log"},
      {":memory:", ""},
  };
  // A bare file name gives a bare log name, and the memory store, having no folder, gives an empty
  // path.
  for (const auto& [store, expected] : cases) EXPECT_EQ(engine::LogPathBeside(store), expected) << store;
}

}  // namespace

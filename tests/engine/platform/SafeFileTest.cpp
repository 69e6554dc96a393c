// Files named from outside (a console script's screenshot) are written inside the working
// folder only: no link is followed, not the file and not a folder on the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/SafeFile.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing picture fails the comparison
// with "png" instead of stopping the test.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tree has "work", which the code under test may write in, and its sibling "outside", which
// must stay untouched. The process id in the root's name keeps parallel runs apart.
class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("ironshift-safefile-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "work" / "shots");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "precious.txt") << "keep me";
    // Names are resolved against this open descriptor, not a path. O_DIRECTORY makes the open fail
    // if "work" is not a folder.
    folder = ::open((root / "work").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
  }
  void TearDown() override {
    ::close(folder);
    fs::remove_all(root);
  }
  // A refused name gives a negative descriptor, and the && then skips the write, leaving the error
  // from the opening step for the caller.
  bool Write(const std::string& name, std::string* error) {
    int fd = engine::OpenForWritingInside(folder, name, error);
    return fd >= 0 && engine::WriteAllAndClose(fd, "png", 3, error);
  }
  fs::path root;
  int folder = -1;
};

TEST_F(SafeFile, PlainNamesInsideAreWrittenAndReplaced) {
  std::string error;
  EXPECT_TRUE(Write("a.png", &error)) << error;
  EXPECT_TRUE(Write("shots/b.png", &error)) << error;
  // These 24 characters outlast the 3 bytes of "png", so without truncation a tail of the old text
  // would show up in the read below.
  std::ofstream(root / "work" / "shots" / "old.png") << "an older, longer picture";
  EXPECT_TRUE(Write("shots/old.png", &error)) << error;
  EXPECT_EQ(Read(root / "work" / "a.png"), "png");
  EXPECT_EQ(Read(root / "work" / "shots" / "old.png"), "png");
}

TEST_F(SafeFile, LinksAndWaysOutAreRefusedAndNothingOutsideChanges) {
  fs::create_symlink(root / "outside" / "precious.txt", root / "work" / "link.png");
  // The target does not exist yet: creating a file through this link would make new.png appear
  // outside.
  fs::create_symlink(root / "outside" / "new.png", root / "work" / "dangling.png");
  fs::create_symlink(root / "outside", root / "work" / "out");
  fs::create_directory_symlink(root / "outside", root / "work" / "shots" / "deeper");
  // A hard link is no symbolic link, so refusing to follow links does not catch it, yet writing to
  // it would change precious.txt itself.
  fs::create_hard_link(root / "outside" / "precious.txt", root / "work" / "hard.png");
  const char* kRefused[] = {"link.png",
                            "dangling.png",
                            "out/x.png",
                            "shots/deeper/x.png",
                            "hard.png",
                            "../outside/x.png",
                            "shots/../../outside/x.png",
                            "/tmp/x.png",
                            "",
                            "a//b.png",
                            "missing/x.png",
                            "shots"};
  for (const char* name : kRefused) {
    std::string error;
    EXPECT_FALSE(Write(name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  // A false result is not enough: opening with truncation would already have emptied this file
  // before the refusal.
  EXPECT_EQ(Read(root / "outside" / "precious.txt"), "keep me");
  EXPECT_FALSE(fs::exists(root / "outside" / "new.png"));
  EXPECT_FALSE(fs::exists(root / "outside" / "x.png"));
}

}  // namespace

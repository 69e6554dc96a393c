// The game's own files are all close-on-exec, so a program it starts (the browser opener)
// inherits none of them: the store, its WAL, the log, settings, screenshots, fonts.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/WindowSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Font.h"

namespace {

// Descriptors above the standard three that a child process would inherit, with what they are.
std::vector<std::string> InheritedFiles() {
  std::vector<std::string> found;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return {"cannot list /proc/self/fd"};
  while (dirent* entry = readdir(dir)) {
    int fd = std::atoi(entry->d_name);
    if (fd <= 2 || fd == dirfd(dir)) continue;
    int flags = fcntl(fd, F_GETFD);
    if (flags < 0 || (flags & FD_CLOEXEC)) continue;
    char target[512] = {};
    ssize_t got =
        readlink(("/proc/self/fd/" + std::string(entry->d_name)).c_str(), target, sizeof target - 1);
    found.push_back(std::to_string(fd) + " -> " + (got > 0 ? target : "?"));
  }
  closedir(dir);
  return found;
}

TEST(ProcessFiles, EveryFileTheGameKeepsOpenIsCloseOnExec) {
  std::string folder =
      (std::filesystem::temp_directory_path() / ("ironshift-fds-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<std::string> before = InheritedFiles();
  {
    engine::EngineOptions options = engine::test::DefaultOptions();
    options.storePath = folder + "/progress.db";
    engine::test::Harness h(options);
    engine::log::SetFile(folder + "/ironshift.log");
    engine::log::Info("a line for the file");
    ASSERT_TRUE(h.engine().store().SetInt("Coins", 5));
    ASSERT_TRUE(h.engine().store().IsPersistent());
    auto font = engine::Font::Load("DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    engine::WindowSettings settings;
    EXPECT_TRUE(settings.Save(folder + "/window.ini"));
    engine::WindowSettings::Load(folder + "/window.ini");
    EXPECT_TRUE(engine::Screenshot::WritePng(folder + "/shot.png", 1, 1, {1, 2, 3, 255}));
    std::vector<std::string> open = InheritedFiles();
    EXPECT_EQ(open, before);
    engine::log::SetFile("");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

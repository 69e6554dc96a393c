/*
 * Saves and loads the window's mode and size through real files in a temporary folder, and checks
 * that bad input falls back to defaults line by line. The path is derived from where the progress
 * store lives, and an empty path means nothing is kept. The parsing test reads the shared recent
 * log to see whether a warning was given, so it clears that log before each case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/platform/WindowSettings.h"

using namespace engine;

namespace {

class WindowSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test its own folder, also when tests run in
    // parallel processes.
    folder_ = std::filesystem::temp_directory_path() /
              ("ironshift-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  std::filesystem::path folder_;
};

}  // namespace

TEST_F(WindowSettingsFile, LivesBesideTheStoreAndNotForTheMemoryStore) {
  EXPECT_EQ(WindowSettings::PathBeside("/home/p/.local/share/ironshift/progress.db"),
            "/home/p/.local/share/ironshift/window.ini");
  EXPECT_EQ(WindowSettings::PathBeside(":memory:"), "");
  EXPECT_EQ(WindowSettings::Load(""), WindowSettings());
  EXPECT_TRUE(WindowSettings().Save(""));  // nothing to remember, nothing written
}

TEST_F(WindowSettingsFile, WhatIsSavedComesBack) {
  std::string path = Path("window.ini");
  EXPECT_EQ(WindowSettings::Load(path), WindowSettings());  // first run: defaults
  WindowSettings s;
  s.fullscreen = true;
  s.width = 1600;
  s.height = 900;
  ASSERT_TRUE(s.Save(path));
  EXPECT_EQ(WindowSettings::Load(path), s);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  // The second save goes over an existing file, and going back to false shows that the earlier
  // fullscreen value is really replaced.
  s.fullscreen = false;
  ASSERT_TRUE(s.Save(path));
  EXPECT_EQ(WindowSettings::Load(path), s);
}

TEST_F(WindowSettingsFile, LinesThatMakeNoSenseKeepTheirDefaults) {
  // The defaults are windowed, 1280 by 720. A bad value costs only its own line: in the third case
  // "yes", 100 and 99999 are each turned down. Spaces around the equals sign, carriage returns,
  // comments and blank lines pass without a warning, and a height that is not given stays 720.
  struct Case {
    const char* text;
    bool fullscreen;
    int width, height;
    bool warns;
  } cases[] = {
      {"fullscreen=1\nwidth=800\nheight=600\n", true, 800, 600, false},
      {"# comment\n\n  fullscreen = 0 \r\nwidth=1024\r\n", false, 1024, 720, false},
      {"fullscreen=yes\nwidth=100\nheight=99999\n", false, 1280, 720, true},
      {"width=12ab\nvolume=3\n", false, 1280, 720, true},
      {"fullscreen=2\n", false, 1280, 720, true},
  };
  std::string path = Path("window.ini");
  log::SetEchoToStderr(false);
  for (const Case& c : cases) {
    // Without this, a warning from an earlier case would count for the next one.
    log::ClearRecent();
    Write(path, c.text);
    WindowSettings s = WindowSettings::Load(path);
    EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
    EXPECT_EQ(s.width, c.width) << c.text;
    EXPECT_EQ(s.height, c.height) << c.text;
    EXPECT_EQ(log::Contains("is not understood", LogLevel::Warning), c.warns) << c.text;
  }
  log::SetEchoToStderr(true);
}

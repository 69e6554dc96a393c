// Shared by the windowed tests: SDL's offscreen video driver, a fresh folder per test for the
// window settings, and window options that run as fast as they can at a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/RunWindowed.h"

namespace windowedtest {

class WindowedFixture : public ::testing::Test {
 protected:
  explicit WindowedFixture(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // One folder per run as well as per test: two builds' tests may run side by side.
    folder_ = std::filesystem::temp_directory_path() /
              (prefix_ + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.settingsPath = (folder_ / "window.ini").string();
    options_.maxFps = 0;
    options_.fixedDt = 1.0f / 60;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  engine::WindowOptions options_;

 private:
  std::string prefix_;
};

}  // namespace windowedtest

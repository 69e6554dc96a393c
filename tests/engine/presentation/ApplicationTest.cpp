#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(ApplicationOpenURL, RefusesAnythingButAWebAddress) {
  test::Harness h;
  Application::SetLaunchUrls(true);  // even with launching on, nothing refused gets near exec
  log::SetEchoToStderr(false);
  // The list covers other schemes, a web scheme without a host, and spaces or control characters
  // inside or in front of an otherwise good address.
  const char* refused[] = {
      "javascript:alert(document.cookie)",
      "file:///etc/passwd",
      "ftp://example.com/file",
      "https://",
      "https:///etc/passwd",
      "https://example.com/a b",
      "https://example.com/\n--help",
      "https://example.com/\x1b[2J",
      "",
      " https://example.com",
  };
  for (const char* url : refused) {
    log::ClearRecent();
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(log::Contains("OpenURL: refused", LogLevel::Error)) << url;
  }
  log::SetEchoToStderr(true);
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_EQ(Application::launches(), 0);
}

TEST(ApplicationOpenURL, RecordsAcceptedAddressesWithoutLaunchingByDefault) {
  {
    test::Harness h;
    EXPECT_FALSE(Application::launchUrls());
    EXPECT_TRUE(Application::OpenURL("https://example.com/privacy"));
    // The scheme is matched without regard to case, and the address is recorded exactly as given.
    EXPECT_TRUE(Application::OpenURL("HTTP://Example.com/store?id=7&ref=menu"));
    EXPECT_EQ(
        Application::openedUrls(),
        (std::vector<std::string>{"https://example.com/privacy", "HTTP://Example.com/store?id=7&ref=menu"}));
    EXPECT_EQ(Application::launches(), 0);
  }
  test::Harness next;  // the record belongs to its engine context
  EXPECT_TRUE(Application::openedUrls().empty());
}

// With launching on, the opener gets the address as its single argument, shell characters and
// all. It is run by its absolute path: an xdg-open found first in PATH is never run. It inherits
// none of the game's files (the log file here).
TEST(ApplicationOpenURL, LaunchHandsTheAddressToXdgOpenAsOneArgument) {
  fs::path dir = fs::temp_directory_path() / ("ironshift-openurl-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream script(dir / "xdg-open");
    // The script lists its open files before it reports its arguments, so once "got" exists "fds"
    // is complete. Writing to got.tmp and renaming it keeps the test from reading a half-written
    // file.
    script << "#!/bin/sh\nd=$(dirname \"$0\")\nls -l /proc/$$/fd/ > \"$d/fds\"\n"
              "printf '%s\\n%s\\n' \"$#\" \"$1\" > \"$d/got.tmp\" && mv "
              "\"$d/got.tmp\" "
              "\"$d/got\"\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  fs::create_directories(dir / "onpath");
  {
    std::ofstream decoy(dir / "onpath" / "xdg-open");
    // The decoy leaves a file called "ran" beside itself if it is ever started.
    decoy << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
  }
  fs::permissions(dir / "onpath" / "xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath ? oldPath : "";
  // The decoy's folder goes first, so a search by bare name would find it before an installed
  // opener.
  setenv("PATH", ((dir / "onpath").string() + ":" + saved).c_str(), 1);
  const std::string logFile = (dir / "game.log").string();
  // The log must be open before the launch, or there would be no descriptor for the child to
  // inherit.
  log::SetFile(logFile);

  // A shell would run the touch and leave "pwned" in the working folder. ${IFS} stands in for the
  // space, since a real space would get the address refused.
  const std::string url = "https://example.com/?q=a;touch${IFS}pwned&x=$(id)'\"|`id`";
  {
    test::Harness h;
    Application::SetLaunchUrls(true);
    // A bare name would need a search through PATH, so it is refused; the full path below is
    // accepted.
    EXPECT_FALSE(Application::SetOpener("xdg-open"));
    ASSERT_TRUE(Application::SetOpener((dir / "xdg-open").string()));
    EXPECT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(Application::launches(), 1);
  }
  setenv("PATH", saved.c_str(), 1);
  log::SetFile("");

  // OpenURL does not wait for the browser; give the stand-in a while to write what it got.
  for (int i = 0; i < 200 && !fs::exists(dir / "got"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The wait ends after at most 200 * 50 ms = 10 s. If the script never reported, this reads as
  // empty and the comparison fails.
  std::ifstream got(dir / "got");
  std::stringstream text;
  text << got.rdbuf();
  // The first line is the number of arguments, the second the address, unchanged by any quoting or
  // expansion.
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(dir / "onpath" / "ran"));
  std::ifstream fds(dir / "fds");
  std::stringstream open;
  open << fds.rdbuf();
  EXPECT_EQ(open.str().find("game.log"), std::string::npos) << open.str();
  fs::remove_all(dir);
}

// The browser writes its chatter to its standard streams and may read its input: neither may be
// the game's, whose standard output carries a script's JSON answers. Standard error stays the
// game's, where a failing opener's complaint belongs.
TEST(ApplicationOpenURL, TheOpenerGetsNullForItsInputAndOutput) {
  fs::path dir = fs::temp_directory_path() / ("ironshift-openurl-io-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream script(dir / "xdg-open");
    // Both looked at before anything is redirected; fd1 is written last.
    script << "#!/bin/sh\nd=$(dirname \"$0\")\nin=$(readlink /proc/$$/fd/0)\nout=$(readlink /proc/$$/fd/1)\n"
              "printf '%s\\n' \"$in\" > \"$d/fd0\"\nprintf '%s\\n' \"$out\" > \"$d/fd1.tmp\"\n"
              "mv \"$d/fd1.tmp\" \"$d/fd1\"\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  {
    test::Harness h;
    Application::SetLaunchUrls(true);
    ASSERT_TRUE(Application::SetOpener((dir / "xdg-open").string()));
    EXPECT_TRUE(Application::OpenURL("https://example.com/"));
  }
  struct Stream {
    const char* file;
    const char* expected;
  };
  for (const Stream& s : {Stream{"fd0", "/dev/null\n"}, Stream{"fd1", "/dev/null\n"}}) {
    for (int i = 0; i < 200 && !fs::exists(dir / "fd1"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(dir / s.file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), s.expected) << s.file;
  }
  fs::remove_all(dir);
}

TEST(ApplicationRun, QuitAsksTheEngineToStopAndHeadlessIsReported) {
  test::Harness h;
  EXPECT_TRUE(Application::isHeadless());
  EXPECT_FALSE(h.engine().quitRequested());
  // Quit returns normally and only raises the flag, which is why the test can go on to read it.
  Application::Quit();
  EXPECT_TRUE(h.engine().quitRequested());
}

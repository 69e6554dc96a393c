// The running program as the game sees it: opening web pages in the system browser, quitting,
// and what kind of run this is. Opened addresses are recorded per engine context; the browser is
// only started once the windowed app has switched launching on, so tests and headless runs never
// start anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Application {
  // Opens an http:// or https:// address in the system browser without waiting for it. Anything
  // else (other schemes, control characters, spaces) is refused with an error line. Returns
  // whether the address was accepted.
  static bool OpenURL(std::string_view url);
  // Every address accepted in this engine context, oldest first.
  static const std::vector<std::string>& openedUrls();
  static void SetLaunchUrls(bool launch);
  static bool launchUrls();
  // How many times the browser was started in this engine context.
  static int launches();
  // The program that opens addresses, by absolute path (never looked up in PATH); /usr/bin/xdg-open
  // unless a test puts a stand-in there. A relative path is refused and returns false.
  static bool SetOpener(std::string absolutePath);
  static const std::string& opener();

  // Asks the engine to end the run after this frame.
  static void Quit();
  static bool isHeadless();
  static std::string platform() { return "Linux"; }
};

}  // namespace engine

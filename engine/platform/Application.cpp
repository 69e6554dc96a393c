#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/WebPlatform.h"

namespace engine {

namespace {

constexpr size_t kLongestUrl = 4096;
constexpr const char* kOpener = "/usr/bin/xdg-open";

class ApplicationState : public EngineSystem {
 public:
  std::vector<std::string> opened;
  bool launch = false;
  int launches = 0;
  std::string opener = kOpener;
};

ApplicationState& State() { return Engine::Current().System<ApplicationState>(); }

// The address as it may safely appear in a log line.
std::string Printable(std::string_view s) {
  std::string out;
  for (unsigned char c : s.substr(0, 200)) {
    if (c < 0x20 || c == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > 200) out += "...";
  return out;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Empty when the address may be handed to the browser, else why not.
const char* Refusal(std::string_view url) {
  if (url.size() > kLongestUrl) return "it is too long";
  size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return "only http:// and https:// addresses are opened";
  if (rest == url.size() || url[rest] == '/') return "it names no host";
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return "it contains a control character";
    if (c == ' ') return "it contains a space";
  }
  return nullptr;
}

// Starts xdg-open with the address as its one argument, never through a shell. The browser is
// a grandchild: the child exits at once and is reaped here, the grandchild belongs to init.
bool LaunchBrowser(const std::string& opener, const std::string& url) {
#ifdef __EMSCRIPTEN__
  return web::OpenInNewTab(url);  // the page's own browser, in a new tab
#endif
  // Everything the children need is built before fork: after it, only calls that are safe in a
  // copy of a threaded process.
  // By its absolute path: a PATH entry the player's session put first must not decide what runs.
  std::string program = opener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    log::Error("OpenURL: no pipe: ", std::strerror(errno));
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    log::Error("OpenURL: fork failed: ", std::strerror(errno));
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    setsid();
    // The game's standard output may carry a script's answers and its input a script: the
    // browser gets neither. Its complaints still reach our standard error.
    int nullIn = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nullIn >= 0) dup2(nullIn, STDIN_FILENO);
    int nullOut = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nullOut >= 0) dup2(nullOut, STDOUT_FILENO);
    // Our files are close-on-exec; libraries may hold others, so nothing but the three standard
    // streams and the report pipe goes on to the browser.
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd)
      if (fd != report[1]) close(fd);
    execv(argv[0], argv);
    int error = errno;  // only reached when the exec failed
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec, or carries the exec's error.
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    log::Error("OpenURL: could not start the browser process");
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof error)) {
    log::Error("OpenURL: could not run ", opener, ": ", std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (const char* why = Refusal(url)) {
    log::Error("OpenURL: refused '", Printable(url), "': ", why);
    return false;
  }
  ApplicationState& s = State();
  s.opened.emplace_back(url);
  if (!s.launch) {
    log::Info("OpenURL: ", url, " (not launched in this run)");
    return true;
  }
  if (LaunchBrowser(s.opener, s.opened.back())) ++s.launches;
  return true;
}

const std::vector<std::string>& Application::openedUrls() { return State().opened; }
void Application::SetLaunchUrls(bool launch) { State().launch = launch; }
bool Application::launchUrls() { return State().launch; }
int Application::launches() { return State().launches; }
bool Application::SetOpener(std::string absolutePath) {
  if (absolutePath.empty() || absolutePath.front() != '/') {
    log::Error("OpenURL: the opener must be an absolute path, not '", Printable(absolutePath), "'");
    return false;
  }
  State().opener = std::move(absolutePath);
  return true;
}
const std::string& Application::opener() { return State().opener; }

void Application::Quit() {
  log::Info("Application.Quit");
  Engine::Current().RequestQuit();
}

bool Application::isHeadless() { return Engine::Current().options().headless; }

}  // namespace engine

// Runs the game's executable (IRONSHIFT_BIN, set by CTest) with arguments and gives back its exit
// code and what it wrote, for tests of what the command line and the process do.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace apptest {

struct Ran {
  int code = -1;    // exit code; -1 when it did not exit normally
  std::string out;  // stdout and stderr together
};

inline std::string GameBinary() {
  const char* bin = std::getenv("IRONSHIFT_BIN");
  return bin ? bin : "";
}

inline Ran RunGame(const std::vector<std::string>& args, const std::string& input = "") {
  Ran ran;
  int outPipe[2], inPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0) return ran;
  std::vector<std::string> all = {GameBinary()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(outPipe[1], 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(inPipe[0]);
  if (!input.empty()) {
    ssize_t ignored = write(inPipe[1], input.data(), input.size());
    (void)ignored;
  }
  close(inPipe[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = read(outPipe[0], buffer, sizeof buffer)) > 0)
    ran.out.append(buffer, static_cast<size_t>(got));
  close(outPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) ran.code = WEXITSTATUS(status);
  return ran;
}

}  // namespace apptest

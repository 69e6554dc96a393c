/*
 * Points the stderr descriptor at /dev/null on construction and back at a saved duplicate on
 * destruction, flushing before each switch so buffered text goes where it was meant to.
 */
#include "engine/platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace engine {

QuietStderr::QuietStderr() {
  std::cerr.flush();
  std::fflush(stderr);
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && null >= 0) quiet_ = dup2(null, STDERR_FILENO) >= 0;
  if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
  std::cerr.flush();
  std::fflush(stderr);
  if (quiet_) dup2(saved_, STDERR_FILENO);
  if (saved_ >= 0) close(saved_);
}

}  // namespace engine
